#pragma once
#include "engine/core/Component.h"

// Starts the social SDK at launch and reports the app's activation to it.
class My_Social_Initializer : public eng::ComponentOf<My_Social_Initializer> {
public:
    const char* typeName() const override { return "My_Social_Initializer"; }
    void awake() override;
};
