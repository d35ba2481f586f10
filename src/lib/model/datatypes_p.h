/*
 * Implements the value types: an object is one pointer to a reference-counted private, and the
 * macros at the end generate constructors, comparisons, getters and setters from the templates
 * before them. A setter first asks fieldEquals() and returns if nothing changes; otherwise
 * detach() gives the object a private of its own, and then the field is written. Comparison walks
 * the member pointers from comparisonOrder(), with equalFields() for == and orderFields() for <.
 * Moves are copies, so a moved-from object keeps a valid pointer, and default-constructed objects
 * of a class share one private.
 */
#pragma once

#include "model/datatypes.h"

#include <QSharedData>
#include <QTimeZone>
#include <QVariantList>

#include <cmath>
#include <tuple>

namespace Tavimo::Internal {

// Field equality: stricter than the types' own operator== where documents
// need it (null vs. empty strings, time spec and zone of date-times, NaN).
inline bool fieldEquals(const QString &lhs, const QString &rhs)
{
    // After this test both strings are empty or neither is, so the next one needs to look at lhs
    // alone.
    if (lhs.size() != rhs.size()) {
        return false;
    }
    if (lhs.isEmpty()) {
        // Null and empty are different values here, although QString's == calls them equal.
        // Setters rely on this: writing QString() over "" would otherwise count as no change and
        // be dropped.
        return lhs.isNull() == rhs.isNull();
    }
    return lhs == rhs;
}

inline bool fieldEquals(const QDateTime &lhs, const QDateTime &rhs)
{
    // QDateTime's == compares the moment alone, so 12:00 UTC equals 14:00 at an offset of two
    // hours. The time spec is compared as well, so that a setter can replace one by the other.
    if (lhs.timeSpec() != rhs.timeSpec() || lhs != rhs) {
        return false;
    }
    // Named zones must match too: 14:00 in Europe/Berlin and 14:00 in Europe/Paris on the same day
    // are one moment but two different values.
    return lhs.timeSpec() != Qt::TimeZone || lhs.timeZone() == rhs.timeZone();
}

inline bool fieldEquals(double lhs, double rhs)
{
    // NaN is unequal to itself in C++. Counting two NaNs as equal keeps a value equal to its
    // detached copy and lets a setter skip writing NaN over NaN.
    return lhs == rhs || (std::isnan(lhs) && std::isnan(rhs));
}

inline bool fieldEquals(int lhs, int rhs)
{
    return lhs == rhs;
}

inline bool fieldEquals(const QVariant &lhs, const QVariant &rhs)
{
    // Two null variants are equal whatever type they were made with, and a null one does not equal
    // a variant that has a value.
    if (lhs.isNull() || rhs.isNull()) {
        return lhs.isNull() && rhs.isNull();
    }
    // The equality hook alone: QVariant::compare would also ask less-than.
    return lhs == rhs;
}

inline bool fieldEquals(const QVariantList &lhs, const QVariantList &rhs)
{
    // Elements are compared with QVariant's own ==, so the stricter rules above do not reach into
    // a list.
    return lhs == rhs;
}

// QUrl, QDate, enumerations and the value types: their own operator==.
template<typename T>
inline bool fieldEquals(const T &lhs, const T &rhs)
{
    // A field that is itself a value type returns at once if both sides share a private, and
    // otherwise compares its own fields in turn.
    return lhs == rhs;
}

inline bool fieldLess(const QString &lhs, const QString &rhs)
{
    // Compares code units without regard to language, so "Zebra" comes before "apple". A null and
    // an empty string are not less than each other in either direction.
    return QStringView(lhs).compare(QStringView(rhs), Qt::CaseSensitive) < 0;
}

inline bool fieldLess(const QDateTime &lhs, const QDateTime &rhs)
{
    // At the same moment the time spec breaks the tie, because fieldEquals() tells such values
    // apart: by the order of Qt's enumeration, UTC comes before a named zone. Two different named
    // zones at one moment stay unordered.
    if (lhs == rhs) {
        return lhs.timeSpec() < rhs.timeSpec();
    }
    return lhs < rhs;
}

inline bool fieldLess(double lhs, double rhs)
{
    // Comparisons with NaN are false, so NaN against 1.0 becomes NotLess in both directions, while
    // NaN against NaN becomes Equal through fieldEquals().
    return lhs < rhs;
}

inline bool fieldLess(int lhs, int rhs)
{
    return lhs < rhs;
}

// Lists take part in ordering through equality only.
inline bool fieldLess(const QVariantList &, const QVariantList &)
{
    // Two different lists therefore give NotLess both ways, which ends orderFields() with neither
    // object less than the other.
    return false;
}

// Needs an operator< of the type itself. Variants do not come this way, since fieldOrder() has an
// overload for them.
template<typename T>
inline bool fieldLess(const T &lhs, const T &rhs)
{
    return lhs < rhs;
}

// The outcome for one field or for a whole list of fields. NotLess joins greater and unordered
// because operator< only needs to know about Less; it must not be read as greater.
enum class Order
{
    Equal,
    Less,
    NotLess
};

/** Where lhs stands against rhs: less, equal, or neither (greater or unordered). */
template<typename T>
inline Order fieldOrder(const T &lhs, const T &rhs)
{
    // Equality is asked only when less-than fails, to tell Equal from NotLess. A null string
    // against an empty one fails both tests and gives NotLess, whichever stands on the left.
    if (fieldLess(lhs, rhs)) {
        return Order::Less;
    }
    return fieldEquals(lhs, rhs) ? Order::Equal : Order::NotLess;
}

// Variants may hold different types, or types without the needed operators, so they take a path of
// their own. The operators of the held type decide here and not fieldEquals(): a null and an empty
// string inside variants are equal.
inline Order fieldOrder(const QVariant &lhs, const QVariant &rhs)
{
    // A null variant is neither less nor greater than anything.
    if (lhs.isNull() || rhs.isNull()) {
        return lhs.isNull() && rhs.isNull() ? Order::Equal : Order::NotLess;
    }
    const auto type = lhs.metaType();
    if (type == rhs.metaType()) {
        // One less-than and one equality per nesting level: QVariant::compare asks
        // less-than both ways, which makes nested values exponential to order.
        const auto iface = type.iface();
        // The interface holds a null pointer for an operator that the type lacks; in that case
        // QVariant::compare() below has to decide.
        if (iface && iface->lessThan && iface->equals) {
            // One less-than per level leads to one at the bottom of a nested value. With two per
            // level, a value nested ten deep could need 1024 there.
            if (iface->lessThan(iface, lhs.constData(), rhs.constData())) {
                return Order::Less;
            }
            return iface->equals(iface, lhs.constData(), rhs.constData()) ? Order::Equal : Order::NotLess;
        }
    }
    // Reached for different types or missing operators. Numbers of different types are converted,
    // so int 2 against double 2.5 is Less; types that cannot be compared come back as unordered
    // and give NotLess.
    const auto order = QVariant::compare(lhs, rhs);
    if (order == QPartialOrdering::Less) {
        return Order::Less;
    }
    return order == QPartialOrdering::Equivalent ? Order::Equal : Order::NotLess;
}

template<typename P, typename Fields>
inline bool equalFields(const P &lhs, const P &rhs, const Fields &fields)
{
    // The fold stops at the first unequal field. It is true for an empty tuple, so equality of a
    // type without fields of its own, such as BoatTerminal, is up to its base class.
    return std::apply([&](auto... member) { return (fieldEquals(lhs.*member, rhs.*member) && ...); }, fields);
}

// Compares field by field like words in a dictionary. For two boat trips that leave at 9:00 from
// the same terminal and arrive at 10:00 and 11:00, the first two fields are Equal, the arrival
// time gives Less, and the arrival terminal and name are not looked at.
template<typename P, typename Fields>
inline Order orderFields(const P &lhs, const P &rhs, const Fields &fields)
{
    // Stays Equal for an empty tuple, which sends the operator< of a family member on to its base
    // class.
    Order result = Order::Equal;
    // Visit in order; the first field that is less or unequal decides.
    const auto visit = [&](auto member) {
        result = fieldOrder(lhs.*member, rhs.*member);
        return result == Order::Equal;
    };
    // A false from visit() ends the fold, and result keeps the verdict of that field. The value of
    // the fold itself adds nothing and is discarded.
    std::apply([&](auto... member) { (void)(visit(member) && ...); }, fields);
    return result;
}

/** The process-wide default private of P. It is never released, so values made
 *  from other global destructors stay valid until the process ends. */
template<typename P>
inline P *sharedDefault()
{
    // Set up once, on the first call, even if several threads arrive together. It is a pointer and
    // not an object, so no destructor runs for the private at exit.
    static P *const instance = [] {
        auto p = new P;
        // With this reference the count is 2 as soon as one object uses the default, so detach()
        // copies before the first write. Without it, a sole user would write into the default of
        // all later objects, and would delete it when going away.
        p->ref.ref(); // the reference the class itself keeps
        return p;
    }();
    return instance;
}

/** Makes the private of @p d its own before a write. Families clone, so a
 *  subclass private held through its base class's handle keeps its fields. */
template<typename P>
inline void detach(QExplicitlySharedDataPointer<P> &d)
{
    // A count of 1 means that only this handle refers to the private, so it can be written in
    // place. The shared default does not pass here, because its own reference comes on top of the
    // handle's. The handle must not be null.
    if (d->ref.loadRelaxed() == 1) {
        return;
    }
    // The pointer may lead to a subclass private: an Airline keeps its AirlinePrivate in the
    // handle it inherits from Organization. The virtual clone() copies all of it. Copying as P
    // would cut off iataCode, and the setter's cast back to AirlinePrivate would then be invalid.
    if constexpr (requires(const P &p) { p.clone(); }) {
        // The copy starts with a count of zero, which reset() raises to one before it lets go of
        // the old private. Other handles keep the old one alive and do not see the write.
        d.reset(d->clone());
    } else {
        // Plain value types such as BoatTrip have no clone(); their private is exactly a P, so its
        // copy constructor takes over all fields.
        d.reset(new P(*d));
    }
}
} // namespace Tavimo::Internal

/** Private part boilerplate of a family base: virtual destruction and clone. */
#define TAVIMO_PRIVATE_FAMILY_BASE(Private)                                                                            \
public:                                                                                                                \
    virtual ~Private() = default;                                                                                      \
    virtual Private *clone() const                                                                                     \
    {                                                                                                                  \
        return new Private(*this);                                                                                     \
    }

/** Private part boilerplate of a family member: clone keeps the dynamic class. */
#define TAVIMO_PRIVATE_FAMILY_MEMBER(Private)                                                                          \
public:                                                                                                                \
    ~Private() override = default;                                                                                     \
    Private *clone() const override                                                                                    \
    {                                                                                                                  \
        return new Private(*this);                                                                                     \
    }

/** Members shared by every value type. The private's comparisonOrder() lists
 *  the fields in the order in which equality and ordering visit them. */
#define TAVIMO_MAKE_VALUE_COMMON(Class, BaseHandle)                                                                    \
    static_assert(sizeof(Tavimo::Class) == sizeof(void *));                                                            \
    Tavimo::Class::Class()                                                                                             \
        : BaseHandle(Tavimo::Internal::sharedDefault<Class##Private>())                                                \
    { }                                                                                                                \
    Tavimo::Class::Class(const Class &other) = default;                                                                \
    Tavimo::Class::Class(Class &&other) noexcept                                                                       \
        : Class(static_cast<const Class &>(other))                                                                     \
    { }                                                                                                                \
    Tavimo::Class::~Class() = default;                                                                                 \
    Tavimo::Class &Tavimo::Class::operator=(const Class &other) = default;                                             \
    Tavimo::Class &Tavimo::Class::operator=(Class &&other) noexcept                                                    \
    {                                                                                                                  \
        return *this = static_cast<const Class &>(other);                                                              \
    }                                                                                                                  \
    Tavimo::Class::operator QVariant() const                                                                           \
    {                                                                                                                  \
        return QVariant::fromValue(*this);                                                                             \
    }                                                                                                                  \
    QString Tavimo::Class::className() const                                                                           \
    {                                                                                                                  \
        return QStringLiteral(#Class);                                                                                 \
    }                                                                                                                  \
    const char *Tavimo::Class::typeName()                                                                              \
    {                                                                                                                  \
        return #Class;                                                                                                 \
    }

/** A plain value type or a family base. */
#define TAVIMO_MAKE_VALUE(Class)                                                                                       \
    TAVIMO_MAKE_VALUE_COMMON(Class, d)                                                                                 \
    Tavimo::Class::Class(Class##Private *dd)                                                                           \
        : d(dd)                                                                                                        \
    { }                                                                                                                \
    bool Tavimo::Class::operator==(const Class &other) const                                                           \
    {                                                                                                                  \
        return d == other.d || Tavimo::Internal::equalFields(*d, *other.d, Class##Private::comparisonOrder());         \
    }                                                                                                                  \
    bool Tavimo::Class::operator<(const Class &other) const                                                            \
    {                                                                                                                  \
        return d != other.d                                                                                            \
            && Tavimo::Internal::orderFields(*d, *other.d, Class##Private::comparisonOrder())                          \
            == Tavimo::Internal::Order::Less;                                                                          \
    }

/** A family member: its own fields first, then its base class's comparison. */
#define TAVIMO_MAKE_SUBVALUE(Class, Base)                                                                              \
    TAVIMO_MAKE_VALUE_COMMON(Class, Base)                                                                              \
    Tavimo::Class::Class(Class##Private *dd)                                                                           \
        : Base(dd)                                                                                                     \
    { }                                                                                                                \
    bool Tavimo::Class::operator==(const Class &other) const                                                           \
    {                                                                                                                  \
        if (d == other.d) {                                                                                            \
            return true;                                                                                               \
        }                                                                                                              \
        const auto &lhs = static_cast<const Class##Private &>(*d);                                                     \
        const auto &rhs = static_cast<const Class##Private &>(*other.d);                                               \
        return Tavimo::Internal::equalFields(lhs, rhs, Class##Private::comparisonOrder()) && Base::operator==(other);  \
    }                                                                                                                  \
    bool Tavimo::Class::operator<(const Class &other) const                                                            \
    {                                                                                                                  \
        if (d == other.d) {                                                                                            \
            return false;                                                                                              \
        }                                                                                                              \
        const auto &lhs = static_cast<const Class##Private &>(*d);                                                     \
        const auto &rhs = static_cast<const Class##Private &>(*other.d);                                               \
        switch (Tavimo::Internal::orderFields(lhs, rhs, Class##Private::comparisonOrder())) {                          \
        case Tavimo::Internal::Order::Less:                                                                            \
            return true;                                                                                               \
        case Tavimo::Internal::Order::NotLess:                                                                         \
            return false;                                                                                              \
        case Tavimo::Internal::Order::Equal:                                                                           \
            break;                                                                                                     \
        }                                                                                                              \
        return Base::operator<(other);                                                                                 \
    }

/** Getter and change-detecting setter of the stored field of the same name. */
#define TAVIMO_MAKE_PROPERTY(Class, Type, name, setter)                                                                \
    Type Tavimo::Class::name() const                                                                                   \
    {                                                                                                                  \
        return static_cast<const Class##Private *>(d.data())->name;                                                    \
    }                                                                                                                  \
    void Tavimo::Class::setter(Tavimo::Internal::ParameterType<Type> value)                                            \
    {                                                                                                                  \
        if (Tavimo::Internal::fieldEquals(static_cast<const Class##Private *>(d.data())->name, value)) {               \
            return;                                                                                                    \
        }                                                                                                              \
        Tavimo::Internal::detach(d);                                                                                   \
        static_cast<Class##Private *>(d.data())->name = value;                                                         \
    }
