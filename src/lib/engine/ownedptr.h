#pragma once

namespace Tavimo::Internal {

/** Marks an object in a node's content as owned by the node's processor,
 *  which deletes it in its releaseNode(). The wrapper itself frees nothing. */
template<typename T>
class OwnedPtr
{
public:
    constexpr OwnedPtr() = default;
    constexpr OwnedPtr(T *ptr)
        : m_ptr(ptr)
    { }

    constexpr T *get() const { return m_ptr; }
    constexpr T *operator->() const { return m_ptr; }
    constexpr operator T *() const { return m_ptr; }

private:
    T *m_ptr = nullptr;
};
} // namespace Tavimo::Internal
