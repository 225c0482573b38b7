// When the recovery copy is written, without a window: a document that
// changes as typing changes it, and the copy on disk.
#include "platform/ui/recovery/recovery_keeper.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <filesystem>
#include <random>
#include <thread>

#include "support/core/ini_test_folder.h"

namespace {

namespace fs = std::filesystem;

class RecoveryKeeperTest : public ::testing::Test {
 protected:
  // The document's text, as the copy holds it, or "" when there is none.
  std::string CopyText() const {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
      if (entry.path().extension() != ".copy") continue;
      const auto copy = DecodeRecoveryCopy(IniTestFolder::ReadBytes(entry.path().string()));
      return copy ? copy->text : "<damaged>";
    }
    return "";
  }
  // Waits up to `limit` for the copy to hold `text`.
  bool WaitForCopy(const std::string& text, std::chrono::milliseconds limit) const {
    return QTest::qWaitFor([&] { return CopyText() == text; }, static_cast<int>(limit.count()));
  }

  // One more key typed into the document.
  void Type(char c) {
    text += c;
    modified = true;
    keeper.Changed();
  }

  QTemporaryDir scratch;
  std::string folder = QFile::encodeName(scratch.filePath("quillmere.recovery")).toStdString();
  QString text;
  bool modified = false;
  RecoveryKeeper keeper{{folder}, [this]() -> std::optional<DocumentSnapshot> {
                          if (!modified) return std::nullopt;
                          return DocumentSnapshot{text, 0, 0, "/doc.txt", {}};
                        }};
};

// Someone who never pauses for 2 seconds still has a copy about 2 seconds
// after the first key: the wait is not started again by every key.
TEST_F(RecoveryKeeperTest, TypingWithoutAPauseIsStillCopiedWithinTheDelay) {
  QElapsedTimer typing;
  typing.start();
  // Long enough past the delay that a machine under load still gets its
  // copy written; a wait started again by each key never ends.
  while (CopyText().empty() && typing.elapsed() < 6000) {
    Type('a');
    QTest::qWait(200);
  }
  EXPECT_FALSE(CopyText().empty()) << "no copy after " << typing.elapsed() << " ms of typing";
  EXPECT_GE(typing.elapsed(), RecoveryKeeper::kDelay.count() - 100);
}

TEST_F(RecoveryKeeperTest, NothingUnsavedIsNeverCopiedAndADiscardLeavesNothing) {
  keeper.Changed();  // a change that left nothing unsaved
  QTest::qWait(static_cast<int>(RecoveryKeeper::kDelay.count()) + 300);
  EXPECT_FALSE(fs::exists(folder));

  Type('x');
  keeper.WriteNow();  // at once, not after the delay
  EXPECT_EQ(CopyText(), "x\r\n");
  Type('y');
  keeper.Discard();
  EXPECT_TRUE(fs::is_empty(folder));
}

// A removal, or a copy written at once, that meets an older snapshot
// waiting or being written wins, however the two meet: no copy of discarded
// changes is left, and the copy written at once is not replaced by an older
// one. Large texts, whose copy takes a while to make, ended at random
// moments just after the keeper took their snapshot.
TEST(RecoveryKeeperRaceTest, NothingOlderOutlivesADiscardOrAWriteAtOnce) {
  enum class End { Discard, WriteNow };
  const struct {
    const char* name;
    End end;
  } cases[] = {{"a discard", End::Discard}, {"a write at once", End::WriteNow}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir scratch;
    const std::string folder =
        QFile::encodeName(scratch.filePath("quillmere.recovery")).toStdString();
    QString text;
    bool modified = false;
    int snapshots = 0;
    RecoveryKeeper keeper(
        {folder},
        [&]() -> std::optional<DocumentSnapshot> {
          // The document is the window's: only its thread may look at it.
          EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
          if (!modified) return std::nullopt;
          ++snapshots;
          return DocumentSnapshot{text, 0, 0, "/doc.txt", {}};
        },
        nullptr, std::chrono::milliseconds(1));
    const auto copyText = [&] {
      std::error_code error;
      for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.path().extension() != ".copy") continue;
        const auto copy = DecodeRecoveryCopy(IniTestFolder::ReadBytes(entry.path().string()));
        return copy ? copy->text : "<damaged>";
      }
      return std::string();
    };
    std::mt19937 random(20251215);
    for (int round = 0; round < 60; ++round) {
      text = QString(static_cast<qsizetype>(random() % 60000 + 1), QChar(u'あ'));
      modified = true;
      const int before = snapshots;
      keeper.Changed();
      while (snapshots == before) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
      std::this_thread::sleep_for(std::chrono::microseconds(random() % 2000));
      const std::string newest = "newest " + std::to_string(round);
      if (c.end == End::Discard) {
        keeper.Discard();
        modified = false;
      } else {
        text = QString::fromStdString(newest);
        keeper.WriteNow();
        modified = false;  // nothing more for a snapshot to hold
      }
      QTest::qWait(20);  // an older copy written after the end would be there by now
      const std::string expected = c.end == End::Discard ? "" : newest + "\r\n";
      if (const std::string copy = copyText(); copy != expected) {
        ADD_FAILURE() << "round " << round << ": a copy of " << copy.size() << " bytes, expected "
                      << expected.size();
        break;
      }
    }
  }
}

}  // namespace
