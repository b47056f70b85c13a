// A driver library that needs another library the loader cannot find (see CMakeLists.txt).
extern "C" int quorlinAbsentFunction();

extern "C" __attribute__((visibility("default"))) short SQLAllocHandle()
{
    return short(quorlinAbsentFunction());
}
