/*
 * Binds one list row to names, numbers and pictures and checks what it shows while a picture is
 * known, awaited, failed or late. SetUp replaces the downloader's network hooks, so a fetch only
 * counts its address and parks its callback in `pending`; Answer later plays the reply. The row
 * under test is the cell of list position 2, and pictures that arrive for it are noted in
 * `avatars` through the list's event. The last two tests call the shared downloader directly,
 * without the row. An address has to be requested before it can be answered.
 */
#include "support/ListFixture.h"

#include <map>

using Engine::TextureRef;

namespace {

// Fetches that wait until the test answers them.
class InfiniteItemStyleValue1Test : public ListFixture {
protected:
    void SetUp() override
    {
        ListFixture::SetUp();
        // The base SetUp calls PictureDownloader::Reset, so the hooks are set after it. A second
        // fetch of the same address would replace the callback parked here, while its count would
        // go to 2.
        PictureDownloader::Instance().fetch = [this](const std::string& url, PictureDownloader::PictureCallback done) {
            ++fetches[url];
            pending[url] = std::move(done);
        };
        PictureDownloader::Instance().reachable = [] { return true; };
        Build(600.0f, kLeaderRow);
        list->InfiniteItemAvatarLoadedEvent.Add([this](int row, const std::string& url, TextureRef picture) {
            avatars.push_back({row, url, picture});
        });
        list->InitTableView(Rows(20));
        row = CellAt(2)->GetComponent<InfiniteItemStyleValue1>();
        row->Placeholder = Picture(2);
    }
    void TearDown() override
    {
        Engine::Textures::Clear();
        ListFixture::TearDown();
    }
    static TextureRef Picture(int size)
    {
        return Engine::Textures::Create(size, size, std::vector<Engine::Color32>(static_cast<std::size_t>(size * size)));
    }
    // A filled picture plays success and an empty TextureRef plays a failed download. The address
    // must have been fetched before, since at() throws for an unknown one.
    void Answer(const std::string& url, TextureRef picture)
    {
        // The callback leaves the map before it runs, so that a new fetch of the same address made
        // inside it is parked rather than erased.
        auto done = std::move(pending.at(url));
        pending.erase(url);
        done(picture);
    }

    struct Avatar {
        int row;
        std::string url;
        TextureRef picture;
    };
    InfiniteItemStyleValue1* row = nullptr;
    std::map<std::string, int> fetches;
    std::map<std::string, PictureDownloader::PictureCallback> pending;
    std::vector<Avatar> avatars;
};

}  // namespace

TEST_F(InfiniteItemStyleValue1Test, TheOwnRowKeepsItsHighlightWhilePressedAndOthersStayWhite)
{
    const Engine::Color highlight{170.0f / 255.0f, 232.0f / 255.0f, 20.0f / 255.0f, 1.0f};
    struct Case {
        bool own;
        Engine::Color color;
    };
    for (const Case c : {Case{true, highlight}, Case{false, Engine::Color::white()}}) {
        row->SetDetails("", Picture(4), "Mira", "1200", "3", c.own);
        // Press comes before release, so the colour is checked both while the row is held and
        // after it is let go.
        for (const bool down : {true, false}) {
            row->OnPress(down);
            const Engine::Color shown = row->backgroundSprite->color();
            // The tolerance is smaller than one step of an 8-bit channel, about 0.0039, so a
            // neighbouring shade fails.
            EXPECT_NEAR(shown.r, c.color.r, 1e-3f) << c.own << down;
            EXPECT_NEAR(shown.g, c.color.g, 1e-3f) << c.own << down;
            EXPECT_NEAR(shown.b, c.color.b, 1e-3f) << c.own << down;
        }
    }
    EXPECT_EQ(row->label->text(), "Mira");
    EXPECT_EQ(row->SubTextLabel->text(), "1200");
    EXPECT_EQ(row->IndexLabel->text(), "3");
}

TEST_F(InfiniteItemStyleValue1Test, AKnownPictureShowsAtOnceAndAsksForNoDownload)
{
    const TextureRef known = Picture(8);
    row->SetDetails("https://pictures.test/a", known, "Mira", "1200", "3", false);
    EXPECT_EQ(row->Image->mainTexture(), known);
    EXPECT_TRUE(fetches.empty());
}

TEST_F(InfiniteItemStyleValue1Test, AMissingPictureShowsThePlaceholderUntilItArrivesAt80By80)
{
    row->SetDetails("https://pictures.test/a", TextureRef{}, "Mira", "1200", "3", false);
    EXPECT_EQ(row->Image->mainTexture(), row->Placeholder);
    ASSERT_EQ(fetches["https://pictures.test/a"], 1);
    const TextureRef arrived = Picture(16);
    Answer("https://pictures.test/a", arrived);
    EXPECT_EQ(row->Image->mainTexture(), arrived);
    // The picture is 16 by 16, so the 80 does not come from the texture's own size.
    EXPECT_EQ(row->Image->width(), 80);
    EXPECT_EQ(row->Image->height(), 80);
    ASSERT_EQ(avatars.size(), 1u);
    EXPECT_EQ(avatars[0].row, 2);
    EXPECT_EQ(avatars[0].url, "https://pictures.test/a");
    EXPECT_EQ(avatars[0].picture, arrived);
}

TEST_F(InfiniteItemStyleValue1Test, AFailedDownloadKeepsThePictureAndTellsNoOne)
{
    row->SetDetails("https://pictures.test/a", TextureRef{}, "Mira", "1200", "3", false);
    Answer("https://pictures.test/a", TextureRef{});
    EXPECT_EQ(row->Image->mainTexture(), row->Placeholder);
    EXPECT_TRUE(avatars.empty());
}

// A recycled row shows another player before the first one's picture came.
TEST_F(InfiniteItemStyleValue1Test, ALatePictureNeverLandsOnARowThatMovedOn)
{
    row->SetDetails("https://pictures.test/a", TextureRef{}, "Mira", "1200", "3", false);
    const TextureRef known = Picture(8);
    // This picture is already known, so nothing is fetched for b, and the answer to a is the one
    // thing that could still change the row.
    row->SetDetails("https://pictures.test/b", known, "Oskar", "900", "4", false);
    Answer("https://pictures.test/a", Picture(16));
    EXPECT_EQ(row->Image->mainTexture(), known);
    EXPECT_TRUE(avatars.empty());

    row->SetDetails("https://pictures.test/c", TextureRef{}, "Ada", "800", "5", false);
    // Here both pictures are missing and two fetches wait at once. The answer to c must not pass
    // for the one to d, so the placeholder stays.
    row->SetDetails("https://pictures.test/d", TextureRef{}, "Ben", "700", "6", false);
    Answer("https://pictures.test/c", Picture(16));
    EXPECT_EQ(row->Image->mainTexture(), row->Placeholder);
    EXPECT_TRUE(avatars.empty());
}

TEST_F(InfiniteItemStyleValue1Test, ADownloadIsSharedPerAddressAndTheLatestCallerHearsIt)
{
    PictureDownloader& downloader = PictureDownloader::Instance();
    std::vector<std::string> heard;
    downloader.DownloadPictureFromURL("https://pictures.test/a", [&](TextureRef) { heard.push_back("first"); });
    // The second request joins the running fetch and its callback takes the place of the first, so
    // one answer adds one entry to `heard`.
    downloader.DownloadPictureFromURL("https://pictures.test/a", [&](TextureRef) { heard.push_back("second"); });
    EXPECT_EQ(fetches["https://pictures.test/a"], 1);
    Answer("https://pictures.test/a", Picture(4));
    EXPECT_EQ(heard, std::vector<std::string>{"second"});

    downloader.DownloadPictureFromURL("https://pictures.test/b", [&](TextureRef) { heard.push_back("withdrawn"); });
    downloader.RemoveCallbackForKey("https://pictures.test/b");
    EXPECT_TRUE(downloader.IsDownloading("https://pictures.test/b")) << "the download itself goes on";
    Answer("https://pictures.test/b", Picture(4));
    EXPECT_EQ(heard, std::vector<std::string>{"second"});
    EXPECT_FALSE(downloader.IsDownloading("https://pictures.test/b"));

    downloader.DownloadPictureFromURL("", [&](TextureRef) { heard.push_back("empty"); });
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(InfiniteItemStyleValue1Test, WithoutNetworkTheCallerHearsNoPictureAtOnce)
{
    PictureDownloader& downloader = PictureDownloader::Instance();
    std::vector<bool> heard;
    downloader.DownloadPictureFromURL("https://pictures.test/a", [&](TextureRef p) { heard.push_back(bool(p)); });
    downloader.reachable = [] { return false; };
    downloader.DownloadPictureFromURL("https://pictures.test/a", [&](TextureRef p) { heard.push_back(bool(p)); });
    // The one entry comes from the second request; the first caller is dropped without a word.
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_FALSE(downloader.IsDownloading("https://pictures.test/a")) << "the running download is forgotten";
    // What the forgotten download brings later reaches no one.
    Answer("https://pictures.test/a", Picture(4));
    EXPECT_EQ(heard, std::vector<bool>{false});
}
