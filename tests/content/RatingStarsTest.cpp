#include "content/HomeContentFixture.h"

#include "content/art/TilePalette.h"
#include "platform/engine/ui/Image.h"

#include <string>
#include <vector>

namespace {

class RatingStarsTest : public HomeContentTest {
protected:
    // Which of the five stars show lit, as the popup draws them.
    std::vector<bool> Lit() const
    {
        std::vector<bool> lit;
        for (int i = 1; i <= 5; ++i) {
            const engine::GameObject* star = Named("btn0" + std::to_string(i));
            lit.push_back(star && star->GetComponent<engine::Image>()->color == content::TileColor(1024));
        }
        return lit;
    }
};

TEST_F(RatingStarsTest, OnTheDesktopThePopupShowsTheStarsChosen)
{
    Open();
    Click("btnRate");
    EXPECT_EQ(Lit(), std::vector<bool>(5, true)) << "all five before a choice";
    Click("btn02");
    EXPECT_EQ(Lit(), (std::vector<bool>{true, true, false, false, false}));
    Click("btn04");
    EXPECT_EQ(Lit(), (std::vector<bool>{true, true, true, true, false}));
}

TEST_F(RatingStarsTest, PhonesKeepTheStarsAsTheyAre)
{
    Open(engine::RuntimePlatform::Android);
    Click("btnRate");
    Click("btn02");
    EXPECT_EQ(Lit(), std::vector<bool>(5, true));
}

}
