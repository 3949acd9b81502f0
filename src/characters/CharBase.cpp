/*
 * Makes the calls common to all characters reachable by name, for derived tables to extend.
 */
#include "src/characters/CharBase.h"

const eng::CallTable* CharBase::calls() const {
    static const eng::CallTable table{
        eng::call<&CharBase::GameEnd>("GameEnd"),
        eng::call<&CharBase::Reset>("Reset"),
        eng::call<&CharBase::CleanUp>("CleanUp"),
    };
    return &table;
}
