// The readers of the connection forms. The first byte's low seven bits choose the form (its index
// in forms(), modulo their number) and bit 7 whether the rest is UTF-16LE rather than UTF-8, so
// that a case keeps its form whichever encoding it has. Invariants:
// - a refused text gets a reason, and a position inside it (or none);
// - what a reader accepts, its form writes back (password included) to a text that the reader
//   accepts again, giving the same settings, unless the writer names what it left out.

#include "FuzzSupport.h"

#include "Forms.h"

using namespace datalinks;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QList<Form> &all = forms();
    const Form &form = all.at((data[0] & 0x7f) % all.size());
    const QString text = fuzz::textFrom(data + 1, size - 1, (data[0] & 0x80) != 0);
    const FormResult read = form.read(text);
    if (!read.ok) {
        FUZZ_CHECK(!read.error.isEmpty());
        FUZZ_CHECK(read.errorPosition >= -1 && read.errorPosition <= text.size());
        return 0;
    }
    const FormText written = form.write(read.settings, WriteOptions{true});
    if (written.text.isEmpty() || !written.leftOut.isEmpty())
        return 0;
    const FormResult again = form.read(written.text);
    FUZZ_CHECK(again.ok);
    FUZZ_CHECK(again.settings == read.settings);
    return 0;
}
