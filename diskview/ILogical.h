#pragma once

namespace hvdv {

// A logical drive inside the extended partition.
class ILogical {
public:
    virtual ~ILogical() = default;
};

} // namespace hvdv
