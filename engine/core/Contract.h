#pragma once
#include <string_view>

namespace eng {

// A contract of the game broken at run time: a binding the game needs is missing, or an operation
// that must exist is called by a name nothing answers. Players never see a crash for it: a release
// build logs the line and goes on. A debug build (the asan one too) stops right there, so the
// fault shows where it happens and not later as a quiet no-op.
void contractBroken(const char* file, int line, std::string_view what);

// True where a broken contract stops the program: debug builds, unless a test allows breaks.
bool contractsStop();

// While one lives, broken contracts only log, in debug builds too: for the tests that break a
// contract on purpose to see that the game survives it.
class ContractBreaksAllowed {
public:
    ContractBreaksAllowed();
    ~ContractBreaksAllowed();
    ContractBreaksAllowed(const ContractBreaksAllowed&) = delete;
    ContractBreaksAllowed& operator=(const ContractBreaksAllowed&) = delete;
};

}  // namespace eng

// Checks a contract; `what` (anything that makes a std::string_view) is built only when it fails.
#define ENG_CONTRACT(cond, what)                                        \
    do {                                                                \
        if (!(cond)) ::eng::contractBroken(__FILE__, __LINE__, (what)); \
    } while (0)
