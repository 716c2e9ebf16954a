#include "frontend/Ads.h"

#include "frontend/GameUI.h"

void Ads::ShowGameOverAd() {
    if (gameUi) gameUi->GameOver();
}
