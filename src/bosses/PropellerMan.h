#pragma once
#include "bosses/Bosses.h"

// The shooting boss "Cpt. Quill". Bolts tell it apart by its type: a hit on one of its
// "Vulnerable" parts deals three times the damage.
class PropellerMan : public Bosses {};
