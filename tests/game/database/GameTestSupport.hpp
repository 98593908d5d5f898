#pragma once

#include "tests/support/LogCapture.hpp"

namespace gametest {

using LogCapture = testsupport::LogCapture;
using TempDir = testsupport::TempDir;

}  // namespace gametest
