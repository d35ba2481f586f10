/*
 * Packs short upper-case codes into integers and back; 0 stands for malformed input and unpacks to
 * a null string.
 */
#include "knowledgedb/alphaid.h"

namespace Tavimo::KnowledgeDb::Internal {

uint32_t alphaIdFromString(QStringView s, int n)
{
    if (n <= 0 || n > 6 || s.size() != n) {
        return 0;
    }
    uint32_t id = 0;
    for (const QChar c : s) {
        if (c < u'A' || c > u'Z') {
            return 0;
        }
        // A counts as 1, not 0, so "AB" becomes (1 << 5) | 2 = 34.
        id = (id << 5) | uint32_t(c.unicode() - u'@');
    }
    return id;
}

QString alphaIdToString(uint32_t id, int n)
{
    if (id == 0 || n <= 0 || n > 6) {
        return {};
    }
    QString s(n, QChar());
    for (int i = n - 1; i >= 0; --i) {
        s[i] = QChar(char16_t((id & 31) + u'@'));
        id >>= 5;
    }
    return s;
}
} // namespace Tavimo::KnowledgeDb::Internal
