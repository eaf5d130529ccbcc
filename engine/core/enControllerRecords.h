// Makers of the car-control data records that the engine's own data-record list registers; car
// control implements them, so the engine names no class of the game layer.
#pragma once

class enXmlData;

enXmlData* makeControllerCarParams();
enXmlData* makeControllerCarBrokerAccess();
enXmlData* makeControllerMap();
enXmlData* makeControllerMapPS2();
enXmlData* makeControllerMapXbox();
