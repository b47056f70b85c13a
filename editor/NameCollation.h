#pragma once

#include <QByteArray>
#include <QString>
#include <locale.h>
#include <string>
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

    // The first level of the name's sort key: its case folding under C, the base letters under
    // a locale. Names whose first levels differ compare as those do, byte by byte (a key that
    // is a beginning of another sorts first); names whose first levels are alike are ordered by
    // tieBreak(). Under a locale this is a third of glibc's whole key. Written into key.
    void primaryKey(const char *name, size_t length, std::string &key) const;
    // <0, 0 or >0 as a sorts before, with or after b when their primary keys are alike: by the
    // locale's later levels (case, accents), then by the bytes, so the order is total. Name bytes
    // must end in a NUL.
    int tieBreak(const char *a, size_t aLength, const char *b, size_t bLength) const;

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
    // The first character of the case folding of the name's shown text, or of a text; 0 when empty.
    static char32_t foldedInitial(const char *name, size_t length);
    static char32_t foldedInitial(const QString &text);

    // The text a name is shown as; the decoded name when it is valid UTF-8.
    static QString displayText(std::string_view name);
    static bool isText(std::string_view name);

private:
    QByteArray fullKey(const char *name, size_t length) const;

    locale_t m_locale = nullptr;
};
