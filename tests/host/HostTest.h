#pragma once
// Fixture of the host layer's tests: Data_Base attached to a session of its own.
#include "datatest.h"

namespace orbex::test {

using HostTest = DataBaseTest;

}  // namespace orbex::test
