#pragma once
// Program-wide state of the edit menu.
struct EditingState {
  // The factor of the hidden value-factor command, kept from one use to the next.
  double ValueFactor = 0;
};
