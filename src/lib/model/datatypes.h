#pragma once

#include "tavimo_export.h"

#include <QDate>
#include <QDateTime>
#include <QExplicitlySharedDataPointer>
#include <QMetaType>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <type_traits>

namespace Tavimo {
namespace Internal {
/** Setters take scalars by value and everything else by const reference. */
template<typename T>
using ParameterType = std::conditional_t<std::is_scalar_v<T>, T, const T &>;
} // namespace Internal

/** Tests and casts on variants holding value types. */
namespace JsonLd {

/** True when @p v holds exactly a T (a subclass of T does not match). */
template<typename T>
inline bool holdsType(const QVariant &v)
{
    return v.metaType() == QMetaType::fromType<T>();
}

/** True when @p v holds a gadget whose meta-object is T's or inherits from it. */
template<typename T>
inline bool holdsSubtypeOf(const QVariant &v)
{
    const auto mt = v.metaType();
    if (!(mt.flags() & QMetaType::IsGadget)) {
        return false;
    }
    const auto mo = mt.metaObject();
    return mo && mo->inherits(&T::staticMetaObject);
}

/** The value held by @p v read as a T, sharing its private part. Requires holdsSubtypeOf<T>(v). */
template<typename T>
inline T valueAs(const QVariant &v)
{
    // Every value type is a single pointer to a private of its family, so a
    // subclass value can be read through its base class's handle.
    static_assert(sizeof(T) == sizeof(void *));
    return *static_cast<const T *>(v.constData());
}
} // namespace JsonLd
} // namespace Tavimo

/** Declarations every value type has. */
#define TAVIMO_VALUE_COMMON(Class)                                                                                     \
    Q_GADGET                                                                                                           \
    Q_PROPERTY(QString className READ className STORED false CONSTANT)                                                 \
public:                                                                                                                \
    Class();                                                                                                           \
    Class(const Class &other);                                                                                         \
    Class(Class &&other) noexcept;                                                                                     \
    ~Class();                                                                                                          \
    Class &operator=(const Class &other);                                                                              \
    Class &operator=(Class &&other) noexcept;                                                                          \
    explicit Class(Class##Private *dd);                                                                                \
    bool operator==(const Class &other) const;                                                                         \
    bool operator!=(const Class &other) const                                                                          \
    {                                                                                                                  \
        return !(*this == other);                                                                                      \
    }                                                                                                                  \
    bool operator<(const Class &other) const;                                                                          \
    operator QVariant() const;                                                                                         \
    QString className() const;                                                                                         \
    static const char *typeName();                                                                                     \
                                                                                                                       \
private:

/** A plain value type or the base of a family: it owns the handle. */
#define TAVIMO_VALUE(Class)                                                                                            \
    TAVIMO_VALUE_COMMON(Class)                                                                                         \
protected:                                                                                                             \
    QExplicitlySharedDataPointer<Class##Private> d;                                                                    \
                                                                                                                       \
private:

/** A member of a family: it shares the handle of its base class. */
#define TAVIMO_SUBVALUE(Class, Base) TAVIMO_VALUE_COMMON(Class)

/** A stored property with its getter and setter. */
#define TAVIMO_PROPERTY(Type, name, setter)                                                                            \
    Q_PROPERTY(Type name READ name WRITE setter STORED true)                                                           \
public:                                                                                                                \
    Type name() const;                                                                                                 \
    void setter(Tavimo::Internal::ParameterType<Type> value);                                                          \
                                                                                                                       \
private:

/** A property derived from the stored fields on each read. */
#define TAVIMO_COMPUTED_PROPERTY(Type, name)                                                                           \
    Q_PROPERTY(Type name READ name STORED false)                                                                       \
public:                                                                                                                \
    Type name() const;                                                                                                 \
                                                                                                                       \
private:
