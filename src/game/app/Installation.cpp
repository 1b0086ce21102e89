/*
 * Fills an Installation from build-time macros, matched to its fields by position, so both orders
 * must agree.
 */
#include "game/app/Installation.h"

namespace veloria {

Installation Installation::configured() {
    return {VELORIA_API_HOST,      VELORIA_CONTENT_HOST, VELORIA_SUPPORT_MAIL,
            VELORIA_COMMUNITY_URL, VELORIA_KEY,          VELORIA_IV};
}

}  // namespace veloria
