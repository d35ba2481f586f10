#pragma once

#include "tavimo_export.h"

#include <QStringList>
#include <QStringView>

namespace Tavimo {
namespace KnowledgeDb {
namespace Internal {

/** Splits text into words of at least three code units between white space,
 *  digits, punctuation and unprintable characters. Does not own the text. */
class TAVIMO_TEST_EXPORT WordTokenizer
{
public:
    explicit WordTokenizer(QStringView text);

    bool hasNext() const;
    /** The current word; moves on to the following one. */
    QStringView next();
    /** All remaining words. */
    QStringList toStringList();

private:
    void advance(qsizetype from);

    QStringView m_text;
    qsizetype m_begin = -1;
    qsizetype m_end = -1;
};
} // namespace Internal
} // namespace KnowledgeDb
} // namespace Tavimo
