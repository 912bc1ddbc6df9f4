#pragma once
// Fills the slots through which purchase fulfilment reaches the shop, lives,
// level and map windows.
void RegisterPurchaseWindows();
