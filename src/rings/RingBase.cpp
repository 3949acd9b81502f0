/*
 * Gives each ring kind its name for the state dump; a value outside the enum reads "normal".
 */
#include "src/rings/RingBase.h"

const char* RingBase::RingTypeName(Ring_Type t) {
    switch (t) {
        case Ring_Type::normal:
            return "normal";
        case Ring_Type::bonusRing:
            return "bonusRing";
        case Ring_Type::obstacle:
            return "obstacle";
        case Ring_Type::rainbow:
            return "rainbow";
    }
    return "normal";
}
