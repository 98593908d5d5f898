#pragma once

#include "tests/support/LogCapture.hpp"

namespace devtest {

using LogCapture = testsupport::LogCapture;
using TempDir = testsupport::TempDir;

}  // namespace devtest
