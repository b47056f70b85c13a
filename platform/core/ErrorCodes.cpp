/*
 * Finds the text for a result code by a linear search through a small table built at compile time.
 */
#include "ErrorCodes.h"

#include <array>
#include <utility>

std::optional<QString> systemErrorText(HRESULT code)
{
    // The texts the system gives for the codes this program can meet, line ends included.
    static constexpr std::array<std::pair<HRESULT, const char *>, 9> texts{{
        {E_NOTIMPL, "Not implemented\r\n"},
        {E_NOINTERFACE, "No such interface supported\r\n"},
        {E_FAIL, "Unspecified error\r\n"},
        {E_UNEXPECTED, "Catastrophic failure\r\n"},
        {E_ACCESSDENIED, "Access is denied.\r\n"},
        {E_OUTOFMEMORY, "Not enough memory resources are available to complete this operation.\r\n"},
        {E_INVALIDARG, "The parameter is incorrect.\r\n"},
        {REGDB_E_CLASSNOTREG, "Class not registered\r\n"},
        {DB_E_CANCELED, "The operation was canceled.\r\n"},
    }};
    for (const auto &[known, text] : texts) {
        if (known == code)
            return QString::fromLatin1(text);
    }
    // Reached for S_OK, S_FALSE and any other code outside the table, such as E_NOTIMPL + 7; the
    // empty optional lets a caller tell a missing text from an empty one.
    return std::nullopt;
}
