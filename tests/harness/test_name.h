// Names for the cases of a parameterised test, for INSTANTIATE_TEST_SUITE_P's
// name generator: without one, a case is known by its index (and CTest would
// name it by a dump of the parameter's bytes).
#pragma once

#include <cctype>
#include <string>

// `text` as a test name: letters and digits kept, every run of other
// characters one '_' ("WorldData/Sky/duskft.tga" gives
// "WorldData_Sky_duskft_tga"). Names must still differ between cases: the
// test program refuses duplicates when it starts.
inline std::string TestNameFrom(const std::string& text) {
    std::string name;
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            name += c;
        } else if (!name.empty() && name.back() != '_') {
            name += '_';
        }
    }
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name.empty() ? "unnamed" : name;
}
