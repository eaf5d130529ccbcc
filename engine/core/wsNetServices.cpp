// wsNetServices: created on first use and kept until exit.
#include "engine/core/wsNetServices.h"

wsNetServices& wsNetServices::instance() {
    static wsNetServices* services = new wsNetServices();
    return *services;
}
