#pragma once

#include <QByteArray>
#include <QString>
#include <locale.h>
#include <string_view>

// The order in which the system lists file names, and the text a name is shown as.
//
// Under a C or POSIX collation the order is case-folded code point order (the names' case
// folding in UTF-8, byte by byte). Under any other locale it is that locale's collation, as ls
// sorts: glibc's sort keys (strxfrm), in which letter case and accents weigh less than the base
// letters. Names are the file system's bytes; a name that is not valid UTF-8 is shown with each
// byte that is not part of a character as "\xHH", so that it stays recognisable.
class NameCollation
{
public:
    // The collation of the named locale; a locale the system does not have falls back to
    // folded code point order.
    explicit NameCollation(const char *localeName);
    // The collation of the process's LC_COLLATE.
    static NameCollation current();
    ~NameCollation();
    NameCollation(NameCollation &&other) noexcept;
    NameCollation &operator=(NameCollation &&other) noexcept;
    NameCollation(const NameCollation &) = delete;
    NameCollation &operator=(const NameCollation &) = delete;

    bool isFoldedCodePointOrder() const { return m_locale == nullptr; }

    // How many leading bytes of a sort key keyPrefix() gives.
    static constexpr size_t prefixSize = 16;
    // The first prefixSize bytes of the name's sort key, padded with zero bytes. Keys that
    // differ in their prefixes compare as their names do.
    void keyPrefix(const char *name, size_t length, unsigned char *out) const;
    // <0, 0 or >0 as a sorts before, with or after b; name bytes must end in a NUL. Names
    // that collate alike compare by their bytes, so the order is total.
    int compare(const char *a, size_t aLength, const char *b, size_t bLength) const;

    // The whole sort key of a text, for searching; under a locale only its first level (the
    // base letters), which every name beginning with the text shares, in any case.
    QByteArray searchKey(const QString &text) const;
    // Whether the name's sort key begins with a search key.
    bool keyStartsWith(const char *name, size_t length, const QByteArray &searchKey) const;
    // Whether the name's key sorts before a search key.
    bool keyLess(const char *name, size_t length, const QByteArray &searchKey) const;

    // Whether the shown text of the name begins with the case-folded UTF-8 text.
    static bool beginsWithFolded(const char *name, size_t length, const QByteArray &foldedText);
    static QByteArray folded(const QString &text) { return text.toCaseFolded().toUtf8(); }

    // The text a name is shown as; the decoded name when it is valid UTF-8.
    static QString displayText(std::string_view name);
    static bool isText(std::string_view name);

private:
    QByteArray fullKey(const char *name, size_t length) const;

    locale_t m_locale = nullptr;
};
