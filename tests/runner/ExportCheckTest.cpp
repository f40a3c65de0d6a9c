// The runner refuses a library that exports none of its factories, and the
// two libraries under each other's names, with a message and exit status 2.
#include "Refusals.h"

namespace {

TEST(ExportCheck, TheRunnerRefusesLibrariesWithoutTheirFactories) {
    ExpectRefusals(HOSTRUN, BUILD_DIR, std::string(SCENARIO_DIR) + "/smoke.lua");
}

}  // namespace
