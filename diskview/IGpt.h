#pragma once

namespace hvdv {

// A GPT disk row; it adds nothing to a hard disk row but its kind.
class IGpt {
public:
    virtual ~IGpt() = default;
};

} // namespace hvdv
