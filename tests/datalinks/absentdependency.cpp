// Linked by needsabsent.cpp under a name that no file has, so loading that library fails.
extern "C" __attribute__((visibility("default"))) int quorlinAbsentFunction() { return 0; }
