// Every module factory the two libraries may export, in the order the host
// creates them (Wareloft's five, then Forgehall's), with the name the host
// gives the module and the key it registers it under.
#pragma once

#include <cstddef>

namespace hostsim {

struct FactoryInfo {
    const char* library;  // "Wareloft" or "Forgehall"
    const char* factory;  // the exported name
    const char* name;     // the module name given to the factory
    const char* key;      // the registry key
};

extern const FactoryInfo kFactories[];
extern const size_t kFactoryCount;

}  // namespace hostsim
