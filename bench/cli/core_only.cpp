// The floor under every headless command: a program that links Qt Core, as quorlin does, and
// ends at once. What it costs beyond a bare C program is the dynamic loader mapping and binding
// Qt Core and its libraries, before any of our code runs.
#include <QtGlobal>

int main()
{
    // Reading Qt's version keeps the library linked under --as-needed; nothing is printed.
    return qVersion() == nullptr ? 1 : 0;
}
