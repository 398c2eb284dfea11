#pragma once
// Parameterised cases are tables whose rows carry a `name`; the test's name
// is that row's name.

#include <string>

namespace paylog {

struct CaseName {
    template <class ParamInfo>
    std::string operator()(const ParamInfo& row) const {
        return std::string(row.param.name);
    }
};

}  // namespace paylog
