/*
 * Turns file names, held as raw bytes, into sort keys, search keys and shown text. The rules hang
 * on m_locale: while it is null, keys are the folded UTF-8 of the shown text; otherwise they are
 * glibc collation keys. Sorting uses primaryKey() and settles equal keys with tieBreak();
 * searching builds a searchKey() and tests names against it with keyLess() and keyStartsWith().
 * Names that are not valid UTF-8 go through displayText() first, so they are ordered by what is
 * shown. The locale calls take no length and read up to a NUL.
 */
#include "NameCollation.h"

#include <QByteArrayView>
#include <QList>
#include <algorithm>
#include <cstring>
#include <string>

namespace {
bool isAscii(const char *bytes, size_t length)
{
    return std::all_of(bytes, bytes + length, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Leaves bytes from 0x80 up alone and does not depend on the process's locale, as tolower() would.
char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
}

// The length of the well-formed UTF-8 sequence at bytes, or 0 when none starts there.
size_t sequenceLength(const unsigned char *bytes, size_t available)
{
    const unsigned char lead = bytes[0];
    if (lead < 0x80)
        return 1;
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0; // no overlong forms
        if (lead == 0xED)
            high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F; // nothing beyond U+10FFFF
    } else {
        // 80 to BF are continuation bytes, C0 and C1 could only begin overlong forms, and F5
        // upwards would pass U+10FFFF.
        return 0;
    }
    // The length is tested first, so bytes[1] is read only when it exists: a lone C3 at the end
    // has 1 byte where 2 are needed and gives 0.
    if (available < length || bytes[1] < low || bytes[1] > high)
        return 0;
    for (size_t i = 2; i < length; ++i) {
        if (bytes[i] < 0x80 || bytes[i] > 0xBF)
            return 0;
    }
    return length;
}

// The case-folded UTF-8 form of a name's shown text, which the C order compares.
std::string foldedName(const char *name, size_t length)
{
    // This shortcut must yield the same bytes as the general path below, because keys made either
    // way are compared with one another.
    if (isAscii(name, length)) {
        std::string folded(name, length);
        std::transform(folded.begin(), folded.end(), folded.begin(), asciiLower);
        return folded;
    }
    return NameCollation::folded(NameCollation::displayText({name, length})).toStdString();
}

// The first level of a glibc sort key: glibc ends each level with the byte 1, and no weight
// holds it; case and accents live in the later levels.
QByteArray searchKeyOf(QByteArray key)
{
    const qsizetype firstLevelEnd = key.indexOf('\x01');
    if (firstLevelEnd >= 0)
        key.truncate(firstLevelEnd);
    return key;
}

bool isCollationFreeLocale(const char *name)
{
    return !name || !*name || strcmp(name, "C") == 0 || strcmp(name, "POSIX") == 0 || strncmp(name, "C.", 2) == 0;
}
} // namespace

NameCollation::NameCollation(const char *localeName)
{
    // newlocale() returns null for a locale it cannot load, and null is also the mark of folded
    // code point order, so failure needs no branch of its own.
    if (!isCollationFreeLocale(localeName))
        m_locale = newlocale(LC_COLLATE_MASK, localeName, nullptr);
}

NameCollation NameCollation::current()
{
    // A null second argument only queries the setting. Until the program calls setlocale(), the
    // answer is "C", which selects folded order.
    return NameCollation(setlocale(LC_COLLATE, nullptr));
}

NameCollation::~NameCollation()
{
    if (m_locale)
        freelocale(m_locale);
}

NameCollation::NameCollation(NameCollation &&other) noexcept
    : m_locale(std::exchange(other.m_locale, nullptr))
{
}

NameCollation &NameCollation::operator=(NameCollation &&other) noexcept
{
    // Without this test, self-assignment would free the locale and then keep the dead handle.
    if (this != &other) {
        if (m_locale)
            freelocale(m_locale);
        m_locale = std::exchange(other.m_locale, nullptr);
    }
    return *this;
}

QByteArray NameCollation::fullKey(const char *name, size_t length) const
{
    if (!m_locale)
        return QByteArray::fromStdString(foldedName(name, length));
    if (!isText({name, length})) {
        // Collated as it is shown, so that it sorts and completes by the text the user sees.
        const QByteArray shown = displayText({name, length}).toUtf8();
        // The shown text is valid UTF-8, so the recursion goes one level deep; the QByteArray also
        // supplies the NUL that strxfrm_l needs.
        return fullKey(shown.constData(), size_t(shown.size()));
    }
    char stackKey[512];
    // The returned length leaves out the NUL: 511 fits the 512 bytes, 512 does not. The buffer's
    // contents are then unspecified, so the key is made again with needed + 1 bytes.
    const size_t needed = strxfrm_l(stackKey, name, sizeof stackKey, m_locale);
    if (needed < sizeof stackKey)
        return QByteArray(stackKey, qsizetype(needed));
    QByteArray key(qsizetype(needed + 1), Qt::Uninitialized);
    strxfrm_l(key.data(), name, size_t(key.size()), m_locale);
    key.truncate(qsizetype(needed));
    return key;
}

void NameCollation::primaryKey(const char *name, size_t length, std::string &key) const
{
    if (!m_locale && isAscii(name, length)) {
        key.assign(name, length);
        std::transform(key.begin(), key.end(), key.begin(), asciiLower);
    } else if (!m_locale) {
        key = foldedName(name, length);
    } else if (!isText({name, length})) {
        const QByteArray first = searchKeyOf(fullKey(name, length));
        key.assign(first.constData(), size_t(first.size()));
    } else {
        // Into the caller's buffer, which a sort reuses for every name: no allocation per key.
        key.resize(std::max<size_t>(key.capacity(), 64));
        size_t needed = strxfrm_l(key.data(), name, key.size(), m_locale);
        if (needed >= key.size()) {
            key.resize(needed + 1);
            needed = strxfrm_l(key.data(), name, key.size(), m_locale);
        }
        key.resize(needed);
        const size_t firstLevelEnd = key.find('\x01');
        if (firstLevelEnd != std::string::npos)
            key.resize(firstLevelEnd);
    }
}

int NameCollation::tieBreak(const char *a, size_t aLength, const char *b, size_t bLength) const
{
    // Without a locale the order stays 0 and the bytes decide: "Readme" comes before "readme", as
    // R is 0x52 and r is 0x72. Bytes also separate a stray byte FF from a name that literally
    // spells "\xFF", since both are shown alike.
    int order = 0;
    if (m_locale && isText({a, aLength}) && isText({b, bLength})) {
        order = strcoll_l(a, b, m_locale);
    } else if (m_locale) {
        order = strcoll_l(displayText({a, aLength}).toUtf8().constData(), displayText({b, bLength}).toUtf8().constData(), m_locale);
    }
    if (order != 0)
        return order;
    return std::string_view(a, aLength).compare(std::string_view(b, bLength));
}

QByteArray NameCollation::searchKey(const QString &text) const
{
    if (!m_locale)
        return folded(text);
    const QByteArray utf8 = text.toUtf8();
    return searchKeyOf(fullKey(utf8.constData(), size_t(utf8.size())));
}

bool NameCollation::keyStartsWith(const char *name, size_t length, const QByteArray &searchKey) const
{
    return fullKey(name, length).startsWith(searchKey);
}

// A key that begins with searchKey is not less than it, so a binary search using this test stops
// in front of such names, not behind them.
bool NameCollation::keyLess(const char *name, size_t length, const QByteArray &searchKey) const
{
    return fullKey(name, length) < searchKey;
}

bool NameCollation::beginsWithFolded(const char *name, size_t length, const QByteArray &foldedText)
{
    const size_t wanted = size_t(foldedText.size());
    // Both sides must be ASCII over the compared length, since a non-ASCII character can fold to
    // an ASCII one, as the Kelvin sign does to "k". An empty text matches every name.
    if (isAscii(foldedText.constData(), wanted) && length >= wanted && isAscii(name, wanted)) {
        for (size_t i = 0; i < wanted; ++i) {
            if (asciiLower(name[i]) != foldedText[qsizetype(i)])
                return false;
        }
        return true;
    }
    // A character folds to at least one byte, so the first 4 bytes a wanted byte, and a
    // character more, decide; a sequence cut there is shown escaped, past what is compared.
    return QByteArray::fromStdString(foldedName(name, std::min(length, 4 * wanted + 4))).startsWith(foldedText);
}

char32_t NameCollation::foldedInitial(const QString &text)
{
    if (text.isEmpty())
        return 0;
    // A character outside the basic plane takes two UTF-16 units; folding the high surrogate alone
    // would lose it. Where folding gives several characters, the first is returned.
    const qsizetype firstLength = text.front().isHighSurrogate() && text.size() > 1 ? 2 : 1;
    const QString folded = text.left(firstLength).toCaseFolded();
    const QList<uint> ucs4 = folded.toUcs4();
    return ucs4.isEmpty() ? 0 : char32_t(ucs4.front());
}

char32_t NameCollation::foldedInitial(const char *name, size_t length)
{
    if (length == 0)
        return 0;
    const auto lead = static_cast<unsigned char>(name[0]);
    if (lead < 0x80)
        return char32_t(static_cast<unsigned char>(asciiLower(name[0])));
    const size_t first = sequenceLength(reinterpret_cast<const unsigned char *>(name), length);
    if (first == 0)
        return U'\\'; // the shown text begins with the escape of a stray byte
    return foldedInitial(QString::fromUtf8(name, qsizetype(first)));
}

bool NameCollation::isText(std::string_view name)
{
    return QByteArrayView(name.data(), qsizetype(name.size())).isValidUtf8();
}

QString NameCollation::displayText(std::string_view name)
{
    if (isText(name))
        return QString::fromUtf8(name.data(), qsizetype(name.size()));
    QString shown;
    const auto *bytes = reinterpret_cast<const unsigned char *>(name.data());
    size_t runStart = 0;
    size_t i = 0;
    // Valid sequences extend the current run, and a stray byte flushes it. For the bytes 61 FF 62,
    // the run "a" is added at i = 1, then "\xFF", and the run restarts at 2, leaving "b" for the
    // last append.
    while (i < name.size()) {
        const size_t length = sequenceLength(bytes + i, name.size() - i);
        if (length) {
            i += length;
            continue;
        }
        shown += QString::fromUtf8(name.data() + runStart, qsizetype(i - runStart));
        // Bytes below 0x80 count as sequences of length 1, so an escaped byte has two hex digits.
        // Only the digits are put in upper case, not the "x".
        shown += QLatin1String("\\x") + QString::number(bytes[i], 16).toUpper();
        runStart = ++i;
    }
    shown += QString::fromUtf8(name.data() + runStart, qsizetype(i - runStart));
    return shown;
}
