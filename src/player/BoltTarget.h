#pragma once

// A boss as the player's laser bolts meet it. The bolt keeps the rules
// (Projectile::HitBoss); each boss says which rule is its own, so the bolt needs
// nothing of the bosses.
class BoltTarget {
public:
    enum class Bolts {
        Spent,           // the bolt is used up on it and does nothing
        Plain,           // every part takes the bolt's damage (BigBird, MindBender)
        VulnerablePart,  // three times as much on a "Vulnerable" part (PropellerMan, Airship,
                         // CorkScrew on his way back)
        Armoured,        // three times on a "Vulnerable" part; any other part deflects the bolt
                         // with specials on (CorkScrew charging)
    };
    virtual Bolts TakesBolts() const { return Bolts::Spent; }

protected:
    ~BoltTarget() = default;
};
