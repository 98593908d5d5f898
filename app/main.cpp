/*
 * Passes the arguments to app::runMain and returns its exit code.
 */
#include "app/Runner.hpp"

int main(int argc, char** argv) {
    return app::runMain(argc, argv);
}
