#pragma once
#include <optional>
#include <vector>

#include "engine/platform/AdTypes.h"
#include "engine/platform/PlatformService.h"

namespace eng {

class ScriptedAdNetwork;

// The phone's screen as the scripted ad networks share it: at most one advert at a time. A
// script ends it (`ad finish`, `ad skip`, `ad close`), or its length runs out (a finish). Also
// keeps what was shown and loaded, for the state dump.
class ScriptedAdScreen final : public PlatformService {
public:
    struct Record {
        AdNetwork network;
        AdKind kind;
    };

    ~ScriptedAdScreen() override;

    bool busy() const { return owner_ != nullptr; }
    std::optional<Record> current() const;

    // False when no advert is on screen.
    bool end(AdEnd how);
    bool finish() { return end(AdEnd::Finished); }
    bool skip() { return end(AdEnd::Skipped); }
    bool close() { return end(AdEnd::Closed); }

    void update(double unscaledDt) override;

    const std::vector<Record>& shown() const { return shown_; }
    const std::vector<Record>& loads() const { return loads_; }
    void clearRecords();

private:
    friend class ScriptedAdNetwork;
    // length <= 0: stays until the script ends it.
    bool begin(ScriptedAdNetwork& owner, AdKind kind, double length);
    void recordLoad(AdNetwork network, AdKind kind) { loads_.push_back({network, kind}); }
    void forget(const ScriptedAdNetwork& owner);
    void attach(ScriptedAdNetwork& network) { networks_.push_back(&network); }

    ScriptedAdNetwork* owner_ = nullptr;
    AdKind kind_ = AdKind::Interstitial;
    double elapsed_ = 0;
    double length_ = 0;
    std::vector<Record> shown_;
    std::vector<Record> loads_;
    std::vector<ScriptedAdNetwork*> networks_;
};

}  // namespace eng
