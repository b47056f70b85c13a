// An ODBC "driver" that crashes as soon as the driver manager calls into it: it stands for a
// broken driver in the connection-test tests, which must see a failure and survive.
#include <csignal>

extern "C" {
#define QUORLIN_CRASH(name) __attribute__((visibility("default"))) short name() { std::raise(SIGSEGV); return -1; }
QUORLIN_CRASH(SQLAllocHandle)
QUORLIN_CRASH(SQLAllocEnv)
QUORLIN_CRASH(SQLAllocConnect)
QUORLIN_CRASH(SQLConnect)
QUORLIN_CRASH(SQLDriverConnect)
QUORLIN_CRASH(SQLDriverConnectW)
QUORLIN_CRASH(SQLSetConnectAttr)
QUORLIN_CRASH(SQLFreeHandle)
}
