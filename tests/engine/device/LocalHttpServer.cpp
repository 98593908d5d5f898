/*
 * Answers with one canned response, picked when the server is built. The constructor captures the
 * reply kind in a handler, which passes it to the answer function with the client's descriptor and
 * a stop descriptor, so the request has no influence on the reply.
 */
#include "tests/engine/device/LocalHttpServer.hpp"

#include <poll.h>

namespace devtest {

namespace {

void answer(LocalHttpServer::Reply reply, int fd, int stopFd) {
    using Server = testsupport::LoopbackHttpServer;
    using Reply = LocalHttpServer::Reply;
    switch (reply) {
        case Reply::One:
            Server::sendAll(fd, Server::response("200 OK", "  1\n"));
            break;
        case Reply::Zero:
            Server::sendAll(fd, Server::response("200 OK", "0"));
            break;
        case Reply::Junk:
            Server::sendAll(fd, Server::response("200 OK", "<html>oops</html>"));
            break;
        case Reply::ServerError:
            // The body alone would pass for a good answer; only the status marks the failure.
            Server::sendAll(fd, Server::response("500 Internal Server Error", "1"));
            break;
        case Reply::Huge:
            Server::sendAll(fd, Server::response("200 OK", std::string(LocalHttpServer::kHugeSize, '7')));
            break;
        case Reply::Slow: {
            // Never answers: waits until the client hangs up (its timeout) or the server stops.
            pollfd fds[2] = {{fd, POLLIN, 0}, {stopFd, POLLIN, 0}};
            // A timeout of -1 waits without limit, and the empty body retries when poll fails, for
            // instance when a signal interrupts it.
            while (poll(fds, 2, -1) < 0) {
            }
            break;
        }
    }
}

}  // namespace

LocalHttpServer::LocalHttpServer(Reply reply)
    : server_([reply](int fd, int stopFd) { answer(reply, fd, stopFd); }) {}

}  // namespace devtest
