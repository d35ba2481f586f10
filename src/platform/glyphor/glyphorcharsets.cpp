/*
 * Replaces HTML character references in a string in a single left-to-right pass. The public
 * function looks for each ampersand and hands its position to the parser, which either yields a
 * code point and the index after the semicolon or reports that nothing resolves. Plain text
 * between references is copied in runs, and unresolved references are carried along in those runs
 * unchanged. Named references are looked up in libxml2's HTML entity table.
 */
#include "glyphorcharsets.h"

#include <libxml/HTMLparser.h>

using namespace Glyphor;

namespace {
// Longer than any name in the HTML entity table; bounds the scan on hostile input.
constexpr qsizetype MaxEntityNameLength = 32;

bool isAsciiAlnum(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

int digitValue(QChar c, int base)
{
    // The value is found without regard to the base; the final comparison then rejects it if too
    // large, so 'a' gives 10 in base 16 but -1 in base 10.
    int v = -1;
    if (c >= u'0' && c <= u'9') {
        v = c.unicode() - u'0';
    } else if (c >= u'a' && c <= u'f') {
        v = c.unicode() - u'a' + 10;
    } else if (c >= u'A' && c <= u'F') {
        v = c.unicode() - u'A' + 10;
    }
    return v < base ? v : -1;
}

bool isScalarValue(char32_t cp)
{
    // Zero is excluded because the parser uses it to mean failure; surrogates are no characters on
    // their own.
    return cp > 0 && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
}

// Reference starting at text[pos] == '&'. On success returns the code point and
// sets end to the index after ';'; returns 0 if there is nothing to resolve.
char32_t parseReference(const QString &text, qsizetype pos, qsizetype &end)
{
    qsizetype i = pos + 1;
    if (i < text.size() && text[i] == u'#') {
        ++i;
        int base = 10;
        if (i < text.size() && (text[i] == u'x' || text[i] == u'X')) {
            base = 16;
            ++i;
        }
        // For "&#xE4;" at position 0 the digits begin at index 3, the value becomes 14 * 16 + 4 =
        // 228, and end is set to 6.
        const qsizetype digitsBegin = i;
        char32_t cp = 0;
        bool overflow = false;
        for (int d; i < text.size() && (d = digitValue(text[i], base)) >= 0; ++i) {
            cp = cp * char32_t(base) + char32_t(d);
            if (cp > 0x10FFFF) {
                overflow = true;
                cp = 0x110000; // stays out of range, without wrapping on long digit runs
            }
        }
        if (i == digitsBegin || i >= text.size() || text[i] != u';' || overflow || !isScalarValue(cp)) {
            return 0;
        }
        end = i + 1;
        return cp;
    }

    const qsizetype nameBegin = i;
    // The scan may take one character more than the limit, so that an overlong name is told apart
    // from one of exactly 32 characters and rejected below.
    while (i < text.size() && i - nameBegin <= MaxEntityNameLength && isAsciiAlnum(text[i])) {
        ++i;
    }
    const qsizetype nameLength = i - nameBegin;
    if (nameLength == 0 || nameLength > MaxEntityNameLength || i >= text.size() || text[i] != u';') {
        return 0;
    }
    // Only ASCII letters and digits got this far, so Latin-1 loses nothing, and QByteArray
    // supplies the terminating NUL the lookup needs.
    const QByteArray name = QStringView(text).mid(nameBegin, nameLength).toLatin1();
    const htmlEntityDesc *entity = htmlEntityLookup(reinterpret_cast<const xmlChar *>(name.constData()));
    if (!entity || !isScalarValue(entity->value)) {
        return 0;
    }
    end = i + 1;
    return entity->value;
}
} // namespace

QString GlyphorCharsets::resolveEntities(const QString &text)
{
    qsizetype amp = text.indexOf(u'&');
    if (amp < 0) {
        return text;
    }

    QString out;
    out.reserve(text.size());
    qsizetype copied = 0;
    while (amp >= 0) {
        qsizetype end = 0;
        const char32_t cp = parseReference(text, amp, end);
        if (cp) {
            out.append(QStringView(text).mid(copied, amp - copied));
            const char32_t ucs4[] = { cp };
            out.append(QString::fromUcs4(ucs4, 1));
            // The search resumes behind the reference and never looks at inserted text, so
            // "&amp;lt;" becomes "&lt;" and not "<".
            copied = end;
            amp = text.indexOf(u'&', end);
        } else {
            // Only the ampersand is passed over; a valid reference may begin inside the failed
            // one, as in "&x&amp;".
            amp = text.indexOf(u'&', amp + 1);
        }
    }
    out.append(QStringView(text).mid(copied));
    return out;
}
