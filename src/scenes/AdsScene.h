#pragma once

namespace eng {
class Engine;
}
struct GameConfig;

// The advert mediation's object "Ads_Controller" with its four network adapters and the
// desktop's advert overlay, kept across scene changes. Made once per launch: a later call (a
// main scene loaded again) only points the mediator at the new game controller. A mediator that
// exists without its adapters gets them.
void buildAdverts(eng::Engine& e, const GameConfig& config);
