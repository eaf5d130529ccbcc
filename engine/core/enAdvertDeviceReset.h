// The program-wide flag that every advert texture must be uploaded again after a device reset.
#pragma once

void setAdDeviceReset(bool flag);
bool adDeviceReset();
