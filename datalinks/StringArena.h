#pragma once

#include "HugePages.h"

#include <QString>
#include <QStringView>

#include <cstring>

namespace datalinks {

// The keywords and values read from one text, copied into one block that their strings share
// (each holds a reference to it, as copies of one QString do). Parsing then costs one allocation
// instead of two per pair, which is most of its time on long strings. A string is written in
// place only when it is the block's last owner, so strings never write over each other.
class StringArena
{
public:
    // Room for every keyword and value of the text, each with the NUL that every QString ends
    // in: a pair takes at least its keyword, its value, '=' and a separator (but the last) from
    // the text, and gives back its keyword, its value and two NULs.
    explicit StringArena(QStringView text)
    {
        m_block = roomyString(text.size() + 2);
        m_end = m_block.data_ptr().data();
    }

    void start() { m_start = m_end; }
    void append(QStringView part)
    {
        std::memcpy(m_end, part.data(), size_t(part.size()) * sizeof(char16_t));
        m_end += part.size();
    }
    // The string appended since start().
    QString finish()
    {
        const qsizetype size = m_end - m_start;
        *m_end++ = 0;
        QString::DataPointer &block = m_block.data_ptr();
        block.d_ptr()->ref();
        return QString(QString::DataPointer(block.d_ptr(), m_start, size));
    }
    QString copy(QStringView part)
    {
        start();
        append(part);
        return finish();
    }

private:
    QString m_block; // the arena's own reference, given up when parsing ends
    char16_t *m_start = nullptr;
    char16_t *m_end = nullptr;
};

} // namespace datalinks
