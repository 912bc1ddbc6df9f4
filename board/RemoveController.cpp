/*
 * Publishes the resolver that starts and resets the flag all resolvers share.
 */
#include "board/RemoveController.h"

void RemoveController::start() {
    Instance = this;
    bwhileturestart = false;
}
