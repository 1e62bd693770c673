/*
 * Runs a SaveNotice in a small scene against a real store on disk and checks that it shows while
 * the store cannot save and hides once it can. Each look at the notice follows a scene frame,
 * which gives it the chance to notice a change in the store.
 */
#include "engine/app/SaveNotice.h"

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/SaveFileHolder.h"
#include "tests/support/TempFolder.h"

TEST(SaveNotice, ShowsWhileWritesAreHeldBackAndGoesWhenTheyGetIn) {
    TempFolder folder;
    const auto file = folder.Path() / "save.db";
    eng::KeyValueStore store;
    ASSERT_TRUE(store.Open(file));
    eng::Scene scene{7};
    eng::SaveNotice* notice = eng::SaveNotice::Create(scene, store);
    scene.Frame(1.0f / 60);
    EXPECT_FALSE(notice->Shown());

    // The order matters: the store opens the file first, then the holder blocks it, and only then
    // comes a write that has to be held back. If the hold had failed, the rest would prove
    // nothing, hence the assertion.
    SaveFileHolder holder(file);
    ASSERT_TRUE(holder.Holding());
    store.SetInt("Gold", 40);
    scene.Frame(1.0f / 60);
    EXPECT_TRUE(notice->Shown());
    EXPECT_NE(notice->Message().find("cannot be saved"), std::string::npos) << notice->Message();
    // The words sit in the middle of the strip, not on its top edge half off the screen.
    const eng::Rect strip = eng::RectTransform::LocalRectOf(*scene.Find("SaveNotice/Strip"));
    // The middle is the rect's edge plus half its height: y = -20 and h = 40 would give 0.
    EXPECT_EQ(scene.Find("SaveNotice/Strip/Label")->LocalPosition().y, strip.y + strip.h / 2);

    holder.Release();
    // Retrying makes sense only after the release, and it must succeed before the next frame for
    // the notice to go.
    ASSERT_TRUE(store.RetryPendingWrites());
    scene.Frame(1.0f / 60);
    EXPECT_FALSE(notice->Shown());
}

TEST(SaveNotice, ShowsWhenNoFileCouldBeOpened) {
    TempFolder folder;
    const auto notes = folder.Write("notes.txt", "not a save\n");
    eng::KeyValueStore store;
    // A text file is refused, which leaves the store without a file. The notice has to show even
    // though no write was tried.
    ASSERT_FALSE(store.Open(notes));
    eng::Scene scene{7};
    eng::SaveNotice* notice = eng::SaveNotice::Create(scene, store);
    scene.Frame(1.0f / 60);
    EXPECT_TRUE(notice->Shown());
}
