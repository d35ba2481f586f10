#include "postprocess/extractorpostprocessor.h"

#include "jsonld/jsonlddocument.h"
#include "jsonld/jsonldutil.h"
#include "model/busreservation.h"
#include "model/flightreservation.h"
#include "model/lodgingreservation.h"
#include "model/reservation.h"
#include "model/trainreservation.h"
#include "postprocess/candidateindex_p.h"
#include "postprocess/mergeutil.h"
#include "postprocess/mergeutil_p.h"
#include "postprocess/postprocessorsteps_p.h"
#include "postprocess/samenesskeys_p.h"
#include "postprocess/sortutil.h"
#include "postprocess/sortutil_p.h"
#include "postprocess/workbudget_p.h"

#include <array>
#include <set>
#include <vector>

using namespace Tavimo;

class Tavimo::ExtractorPostprocessorPrivate
{
public:
    void fileElement(qsizetype position, const SamenessKeys &keys);
    void appendOrMerge(QVariant &&element);
    void indexElements();
    void foldReservedElements();
    void spreadOverLegs();
    void mergeIncidences();

    QList<QVariant> data;
    QDateTime contextDate;
    bool resultFinalized = false;
    // the kept elements by their sameness keys; rebuilt after the result steps reorder data
    CandidateIndex sameness;
    bool indexed = false;
    WorkBudget budget;
};

namespace {
enum class LegKind
{
    None,
    Flight,
    TrainOrBus,
};

struct LegTimes
{
    LegKind kind = LegKind::None;
    QDateTime start;
    QDateTime end;
    bool hasStart = false;
    bool hasEnd = false;
    QString number;
};

LegTimes legTimes(const QVariant &element)
{
    LegTimes t;
    if (JsonLd::holdsType<FlightReservation>(element)) {
        t.kind = LegKind::Flight;
    } else if (JsonLd::holdsType<TrainReservation>(element) || JsonLd::holdsType<BusReservation>(element)) {
        t.kind = LegKind::TrainOrBus;
    } else {
        return t;
    }
    t.hasStart = SortUtil::hasStartTime(element);
    t.hasEnd = SortUtil::hasEndTime(element);
    t.start = SortUtil::startDateTime(element);
    t.end = SortUtil::endDateTime(element);
    t.number = JsonLd::valueAs<Reservation>(element).reservationNumber();
    return t;
}

// What the leg tests require of the two times before they look at places and travellers.
bool mayMatch(const QDateTime &lhs, bool lhsHasTime, const QDateTime &rhs, bool rhsHasTime)
{
    if (lhsHasTime && rhsHasTime) {
        return lhs == rhs;
    }
    return (lhsHasTime || rhsHasTime) && lhs.date() == rhs.date();
}
} // namespace

void ExtractorPostprocessorPrivate::fileElement(qsizetype position, const SamenessKeys &keys)
{
    sameness.insert(position, 0, data.at(position).metaType(), keys);
}

void ExtractorPostprocessorPrivate::appendOrMerge(QVariant &&element)
{
    if (budget.isSpent()) {
        data.push_back(std::move(element));
        return;
    }
    const auto keys = SamenessKeys::ofElement(element);
    // the first of the kept elements that is the same, as a scan from the front would find
    for (const auto position : sameness.candidates(0, element.metaType(), keys)) {
        if (!budget.spend()) {
            break;
        }
        auto &existing = data[position];
        if (MergeUtil::isSame(element, existing)) {
            auto merged = PostprocessorSteps::mergeKeepingCancellation(existing, element);
            if (!merged.isNull()) {
                existing = std::move(merged);
                fileElement(position, SamenessKeys::ofElement(existing));
            }
            return;
        }
    }
    data.push_back(std::move(element));
    fileElement(data.size() - 1, keys);
}

void ExtractorPostprocessorPrivate::indexElements()
{
    sameness.clear();
    for (qsizetype i = 0; i < data.size(); ++i) {
        fileElement(i, SamenessKeys::ofElement(data.at(i)));
    }
    indexed = true;
}

namespace {
// Removes the elements marked in @p removed, keeping the order of the others.
void removeMarked(QList<QVariant> &data, const std::vector<bool> &removed)
{
    qsizetype kept = 0;
    for (qsizetype i = 0; i < data.size(); ++i) {
        if (!removed[std::size_t(i)]) {
            if (kept != i) {
                data[kept] = std::move(data[i]);
            }
            ++kept;
        }
    }
    data.resize(kept);
}
} // namespace

void ExtractorPostprocessorPrivate::foldReservedElements()
{
    if (budget.isSpent()) {
        return;
    }
    // what the reservations book, filed by the reservations' positions
    CandidateIndex reserved;
    const auto fileReserved = [&reserved](qsizetype position, const QVariant &value) {
        reserved.insert(position, 0, value.metaType(), SamenessKeys::ofElement(value));
    };
    for (qsizetype i = 0; i < data.size(); ++i) {
        const auto value = JsonLdDocument::readProperty(data.at(i), "reservationFor");
        if (!value.isNull()) {
            fileReserved(i, value);
        }
    }
    // removed elements are marked, so that positions stay valid
    std::vector<bool> removed(std::size_t(data.size()), false);
    for (qsizetype i = 0; i < data.size() && !budget.isSpent(); ++i) {
        const auto x = data.at(i);
        // what a reservation books is never itself a reservation
        if (JsonLd::holdsSubtypeOf<Reservation>(x)) {
            continue;
        }
        bool folded = false;
        for (const auto r : reserved.candidates(0, x.metaType(), SamenessKeys::ofElement(x))) {
            if (removed[std::size_t(r)]) {
                continue;
            }
            if (!budget.spend()) {
                break;
            }
            const auto value = JsonLdDocument::readProperty(data.at(r), "reservationFor");
            if (value.isNull() || !MergeUtil::isSame(value, x)) {
                continue;
            }
            const auto merged = MergeUtil::merge(value, x);
            if (!merged.isNull()) {
                JsonLdDocument::writeProperty(data[r], "reservationFor", merged);
                fileReserved(r, merged);
            }
            folded = true;
        }
        // one the budget stopped short of folding everywhere stays as well
        removed[std::size_t(i)] = folded && !budget.isSpent();
    }
    removeMarked(data, removed);
}

namespace {
QString timeKey(const QDateTime &time, bool hasTime)
{
    using namespace Qt::Literals::StringLiterals;
    if (hasTime) {
        return u"t"_s + (time.isValid() ? QString::number(time.toMSecsSinceEpoch()) : u"-"_s);
    }
    return u"d"_s + (time.date().isValid() ? QString::number(time.date().toJulianDay()) : u"-"_s);
}

// The other kind of key than timeKey(), under which elements that mayMatch() one are filed.
QString otherTimeKey(const QDateTime &time, bool hasTime)
{
    using namespace Qt::Literals::StringLiterals;
    return (hasTime ? u"d"_s : u"a"_s) + (time.date().isValid() ? QString::number(time.date().toJulianDay()) : u"-"_s);
}

// Leg ends filed by time: an element with a time under its time and under "a" and its day, one
// without under its day, so that every pair mayMatch() accepts shares a key. The leg tests also
// want booking references that do not conflict, so each key is filed under the reference, or as
// one without.
struct LegEndIndex
{
    void insert(qsizetype position, const QDateTime &time, bool hasTime, const QString &number)
    {
        const auto file = [&](const QString &key) {
            if (number.isEmpty()) {
                entries[u'e' + key].push_back(position);
            } else {
                entries[u'r' + number + QChar(0x1f) + key].push_back(position);
                entries[u'n' + key].push_back(position);
            }
        };
        if (hasTime) {
            file(timeKey(time, true));
            file(otherTimeKey(time, false));
        } else {
            file(timeKey(time, false));
        }
    }

    void collect(const QDateTime &time, bool hasTime, const QString &number, std::vector<qsizetype> &out) const
    {
        out.clear();
        const auto probe = [&](const QString &key) {
            append(u'e' + key, out);
            append(number.isEmpty() ? QString(u'n' + key) : QString(u'r' + number + QChar(0x1f) + key), out);
        };
        if (hasTime) {
            probe(timeKey(time, true));
        }
        probe(otherTimeKey(time, hasTime));
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
    }

    void append(const QString &key, std::vector<qsizetype> &out) const
    {
        const auto it = entries.constFind(key);
        if (it != entries.cend()) {
            out.insert(out.end(), it->cbegin(), it->cend());
        }
    }

    QHash<QString, std::vector<qsizetype>> entries;
};
} // namespace

void ExtractorPostprocessorPrivate::spreadOverLegs()
{
    if (budget.isSpent()) {
        return;
    }
    // The times decide most pairs; the full test also matches the travellers, which costs far more.
    std::vector<LegTimes> times;
    times.reserve(std::size_t(data.size()));
    LegEndIndex starts[3];
    LegEndIndex ends[3];
    for (qsizetype i = 0; i < data.size(); ++i) {
        const auto t = legTimes(data.at(i));
        if (t.kind != LegKind::None) {
            starts[int(t.kind)].insert(i, t.start, t.hasStart, t.number);
            ends[int(t.kind)].insert(i, t.end, t.hasEnd, t.number);
        }
        times.push_back(t);
    }
    std::vector<bool> removed(std::size_t(data.size()), false);
    std::vector<qsizetype> candidates;
    // the last of the others whose start (end) is that of the journey at @p j
    const auto lastLike = [&](qsizetype j, const LegEndIndex &index, QDateTime LegTimes::*time, bool LegTimes::*hasTime,
                              bool (*isSameEnd)(const QVariant &, const QVariant &)) {
        const auto &journey = times[std::size_t(j)];
        index.collect(journey.*time, journey.*hasTime, journey.number, candidates);
        qsizetype last = j;
        for (const auto y : candidates) {
            const auto &other = times[std::size_t(y)];
            if (y != j && !removed[std::size_t(y)]
                && mayMatch(journey.*time, journey.*hasTime, other.*time, other.*hasTime) && budget.spend()
                && isSameEnd(data.at(j), data.at(y))) {
                last = y;
            }
        }
        return last;
    };
    for (qsizetype j = 0; j < data.size(); ++j) {
        const auto kind = int(times[std::size_t(j)].kind);
        if (kind == int(LegKind::None)) {
            continue;
        }
        const auto start = lastLike(j, starts[kind], &LegTimes::start, &LegTimes::hasStart, &MergeUtil::isSameLegStart);
        const auto end = lastLike(j, ends[kind], &LegTimes::end, &LegTimes::hasEnd, &MergeUtil::isSameLegEnd);
        // legs found by a scan the budget cut short may not be the last ones
        if (budget.isSpent()) {
            break;
        }
        if (start == j || end == j || start == end) {
            continue;
        }
        // a copy: writing the legs may detach the list
        const auto journey = data.at(j);
        PostprocessorSteps::copyReservationProperties(journey, data[start]);
        PostprocessorSteps::copyReservationProperties(journey, data[end]);
        removed[std::size_t(j)] = true;
    }
    removeMarked(data, removed);
}

namespace {
// merge() is a function of the two values alone, and the travellers of one trip bring the same
// trip again and again: the last few results are kept.
class ReservedMergeCache
{
public:
    QVariant merge(const QVariant &lhs, const QVariant &rhs)
    {
        for (const auto &entry : m_entries) {
            if (isEqual(entry.lhs, lhs) && isEqual(entry.rhs, rhs)) {
                return entry.result;
            }
        }
        auto result = MergeUtil::merge(lhs, rhs);
        m_entries[m_next] = Entry { lhs, rhs, result };
        m_next = (m_next + 1) % m_entries.size();
        return result;
    }

private:
    static bool isEqual(const QVariant &lhs, const QVariant &rhs)
    {
        return lhs.metaType() == rhs.metaType() && lhs == rhs;
    }

    struct Entry
    {
        QVariant lhs;
        QVariant rhs;
        QVariant result;
    };
    std::array<Entry, 4> m_entries;
    std::size_t m_next = 0;
};
} // namespace

void ExtractorPostprocessorPrivate::mergeIncidences()
{
    if (budget.isSpent()) {
        return;
    }
    CandidateIndex incidences;
    // reservations of one type, grouped further by the type of what they book
    const auto group = [](const QVariant &v) {
        return JsonLd::holdsType<LodgingReservation>(v)
            ? QMetaType()
            : JsonLdDocument::readProperty(v, "reservationFor").metaType();
    };
    // what each position was last filed under; a merge mostly leaves it as it was
    std::vector<std::pair<QMetaType, SamenessKeys>> filed(std::size_t(data.size()));
    const auto fileIncidence = [&](qsizetype position) {
        const auto &v = data.at(position);
        auto entry = std::make_pair(group(v), SamenessKeys::ofIncidence(v));
        auto &known = filed[std::size_t(position)];
        if (known == entry) {
            return false;
        }
        incidences.insert(position, v.metaType().id(), entry.first, entry.second);
        known = std::move(entry);
        return true;
    };
    for (qsizetype i = 0; i < data.size(); ++i) {
        fileIncidence(i);
    }
    ReservedMergeCache cache;
    const auto mergeReserved = [&cache](const QVariant &lhs, const QVariant &rhs) { return cache.merge(lhs, rhs); };
    std::set<qsizetype> pending;
    for (qsizetype i = 0; i < data.size() && !budget.isSpent(); ++i) {
        const auto addCandidates = [&](qsizetype after) {
            const auto &[type, keys] = filed[std::size_t(i)];
            for (const auto j : incidences.candidates(data.at(i).metaType().id(), type, keys)) {
                if (j > after) {
                    pending.insert(j);
                }
            }
        };
        pending.clear();
        addCandidates(i);
        // the later elements in order, as a scan would visit them, with those that the merged
        // element may match now joining in
        while (!pending.empty()) {
            const auto j = *pending.begin();
            pending.erase(pending.begin());
            if (!budget.spend()) {
                break;
            }
            if (!MergeUtil::isSameIncidence(data.at(i), data.at(j))) {
                continue;
            }
            // merging the pair costs about as much as ten comparisons; it is done even when this
            // takes the last of the budget
            budget.spend(10);
            data[i] = MergeUtil::mergeIncidence(data.at(i), data.at(j), mergeReserved);
            data[j] = MergeUtil::mergeIncidence(data.at(j), data.at(i), mergeReserved);
            fileIncidence(j);
            if (fileIncidence(i)) {
                addCandidates(j);
            }
        }
    }
}

ExtractorPostprocessor::ExtractorPostprocessor()
    : d(std::make_unique<ExtractorPostprocessorPrivate>())
{ }

ExtractorPostprocessor::ExtractorPostprocessor(ExtractorPostprocessor &&other) noexcept = default;
ExtractorPostprocessor::~ExtractorPostprocessor() = default;

void ExtractorPostprocessor::process(const QList<QVariant> &elements)
{
    d->resultFinalized = false;
    d->data.reserve(d->data.size() + elements.size());
    if (!d->indexed) {
        d->indexElements();
    }
    for (const auto &element : elements) {
        d->appendOrMerge(PostprocessorSteps::normalize(element, d->contextDate));
    }
}

QList<QVariant> ExtractorPostprocessor::result() const
{
    if (!d->resultFinalized) {
        d->foldReservedElements();
        if (d->data.size() > 2) {
            d->spreadOverLegs();
        }
        d->mergeIncidences();
        d->resultFinalized = true;
    }
    d->indexed = false;
    // isBefore() is no strict weak ordering: std::sort could misplace or overrun
    SortUtil::sort(d->data, d->budget);
    return d->data;
}

void ExtractorPostprocessor::setContextDate(const QDateTime &dt)
{
    d->contextDate = dt;
}

void ExtractorPostprocessor::setValidationEnabled(bool validate)
{
    Q_UNUSED(validate);
}
