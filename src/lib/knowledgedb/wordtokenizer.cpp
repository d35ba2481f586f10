/*
 * Scans the text one word ahead of the caller: the constructor and next() both end in advance(),
 * which leaves the bounds of the coming word in m_begin and m_end, so hasNext() only has to
 * compare positions.
 */
#include "knowledgedb/wordtokenizer.h"

namespace Tavimo::KnowledgeDb::Internal {

static bool isSeparator(QChar c)
{
    return c.isSpace() || c.isNumber() || c.isPunct() || !c.isPrint();
}

WordTokenizer::WordTokenizer(QStringView text)
    : m_text(text)
{
    advance(0);
}

bool WordTokenizer::hasNext() const
{
    return m_begin >= 0 && m_begin < m_end && m_end <= m_text.size();
}

QStringView WordTokenizer::next()
{
    if (!hasNext()) {
        return {};
    }
    const auto word = m_text.mid(m_begin, m_end - m_begin);
    advance(m_end);
    return word;
}

QStringList WordTokenizer::toStringList()
{
    QStringList words;
    while (hasNext()) {
        words.push_back(next().toString());
    }
    return words;
}

void WordTokenizer::advance(qsizetype from)
{
    auto pos = from;
    while (pos < m_text.size()) {
        while (pos < m_text.size() && isSeparator(m_text[pos])) {
            ++pos;
        }
        const auto begin = pos;
        while (pos < m_text.size() && !isSeparator(m_text[pos])) {
            ++pos;
        }
        // Shorter runs are dropped and the scan goes on behind them: "to the bus 42" gives "the"
        // and "bus".
        if (pos - begin >= 3) {
            m_begin = begin;
            m_end = pos;
            return;
        }
    }
    // An empty range at the end makes hasNext() false.
    m_begin = m_end = m_text.size();
}
} // namespace Tavimo::KnowledgeDb::Internal
