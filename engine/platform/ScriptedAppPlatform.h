#pragma once
#include <thread>
#include <vector>

#include "engine/platform/AppPlatform.h"

namespace eng {

// Answers the dependency check with a set status, on the next update, or on a worker thread of
// its own when asked to (so the thread rule is exercised; such a line lands in the log at an
// unknown moment, so scenarios keep the default).
class ScriptedAppPlatform final : public AppPlatform {
public:
    ~ScriptedAppPlatform() override;

    void setStatus(DependencyStatus status) { status_ = status; }
    void setAnswerOnWorkerThread(bool on) { onWorker_ = on; }
    int checks() const { return checks_; }

    void checkAndFixDependencies(CheckDone done) override;
    void update(double unscaledDt) override;

private:
    DependencyStatus status_ = DependencyStatus::Available;
    bool onWorker_ = false;
    int checks_ = 0;
    std::vector<CheckDone> pending_;
    std::vector<std::thread> workers_;
};

}  // namespace eng
