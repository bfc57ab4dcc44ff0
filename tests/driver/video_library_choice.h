// Which video library a cold start in the driver tests binds: the simulator,
// unless a test names another file (a partial library, or one that is not
// there). The driver asks the platform for the name; these tests stand in
// for that one platform function.
#pragma once

namespace vpitest {

// Null: the simulator's library, the name the platform gives in production.
extern const char* chosenVideoLibrary;

}  // namespace vpitest
