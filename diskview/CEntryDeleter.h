#pragma once

namespace hvdv {

// How an owning container gets rid of one of its entries.
template <class T>
class CEntryDeleter {
public:
    virtual ~CEntryDeleter() = default;
    // Destroys *entry (if set) and sets the pointer to null.
    virtual void Delete(T** entry) = 0;
};

} // namespace hvdv
