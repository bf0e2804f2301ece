#pragma once

namespace hvdv {

// A primary partition (of a basic, GPT or optical drive).
class IPrimary {
public:
    virtual ~IPrimary() = default;
};

} // namespace hvdv
