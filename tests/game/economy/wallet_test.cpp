/*
 * Checks that money lives in one stored float, the "dollar" preference, and that a change reaches
 * ChangeDollar listeners as a DollarChange. The fixture starts each test at 100 and keeps what it
 * hears in a list. The tests compare that list with the stored value and with what the Wallet
 * calls return, for immediate changes, refused amounts, delayed notices and posts that carry no
 * change.
 */
#include "game/economy/wallet.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "economy_fixture.h"
#include "engine/platform/prefs.h"
#include "game/events/event_dispatcher.h"

namespace game {
namespace {

class WalletTest : public testing_support::EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    engine::Prefs::SetFloat("dollar", 100.0f);
    EventDispatcher::Instance()->RegisterListener(
        EventID::ChangeDollar, EventCallback::Make(this, this, [this](const EventParam& p) {
          // A post without a DollarChange is kept as balance -1, so it fails the comparisons
          // instead of dereferencing null.
          heard_.push_back(Wallet::ChangeOf(p) ? *Wallet::ChangeOf(p) : DollarChange{-1, -1, DollarReason::Tools});
        }));
  }
  std::vector<DollarChange> heard_;
};

TEST_F(WalletTest, EachChangeIsStoredUnderDollarAndPostedOnceWithTheNewBalance) {
  struct Case {
    const char* name;
    DollarChange (*apply)();
    float balance;
    float change;
    DollarReason reason;
  };
  const Case cases[] = {
      {"earn", [] { return Wallet::Earn(25.5f, DollarReason::Bricks); }, 125.5f, 25.5f, DollarReason::Bricks},
      {"grant", [] { return Wallet::Grant(400, DollarReason::Reward); }, 500, 400, DollarReason::Reward},
      {"spend", [] { return *Wallet::Spend(60, DollarReason::Upgrape); }, 40, -60, DollarReason::Upgrape},
      {"spend all", [] { return *Wallet::Spend(100, DollarReason::Booster); }, 0, -100, DollarReason::Booster},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case counts from 100 on its own, and the emptied list lets the size check below see
    // this case's posts alone.
    engine::Prefs::SetFloat("dollar", 100.0f);
    heard_.clear();
    DollarChange made = c.apply();
    EXPECT_FLOAT_EQ(made.balance, c.balance);
    EXPECT_FLOAT_EQ(made.change, c.change);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("dollar", -1), c.balance);
    EXPECT_FLOAT_EQ(Wallet::Balance(), c.balance);
    ASSERT_EQ(heard_.size(), 1u);
    EXPECT_FLOAT_EQ(heard_[0].balance, c.balance);
    EXPECT_FLOAT_EQ(heard_[0].change, c.change);
    EXPECT_EQ(heard_[0].reason, c.reason);
  }
}

TEST_F(WalletTest, ASpendItCannotCoverOrABadAmountChangesNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Half a dollar over the balance of 100; the returned optional must be empty.
  EXPECT_FALSE(Wallet::Spend(100.5f, DollarReason::ArmLength));
  EXPECT_FALSE(Wallet::Spend(-5, DollarReason::ArmLength));
  EXPECT_FALSE(Wallet::Spend(nan, DollarReason::ArmLength));
  for (float bad : {-1.0f, nan, inf}) {
    EXPECT_FLOAT_EQ(Wallet::Earn(bad, DollarReason::Bricks).change, 0);
    EXPECT_FLOAT_EQ(Wallet::Grant(bad, DollarReason::Reward).change, 0);
  }
  // Nine refused calls have run by now: three spends, and an earn and a grant for each of three
  // bad amounts.
  EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("dollar", -1), 100);
  EXPECT_TRUE(heard_.empty());
}

TEST_F(WalletTest, ALaterNoticeStoresAtOnceAndAnnouncesTheBalanceOfTheMomentItIsPosted) {
  DollarChange reward = Wallet::Grant(50, DollarReason::Reward, Wallet::Notice::Later);
  EXPECT_FLOAT_EQ(Wallet::Balance(), 150);
  EXPECT_TRUE(heard_.empty());
  // Bricks keep coming while the reward's coins fly.
  Wallet::Earn(2, DollarReason::Bricks, Wallet::Notice::Later);
  Wallet::Announce(reward);
  ASSERT_EQ(heard_.size(), 1u);
  // 100 + 50 + 2: the balance is taken when the notice is posted, while the change stays the 50 of
  // the reward.
  EXPECT_FLOAT_EQ(heard_[0].balance, 152);
  EXPECT_FLOAT_EQ(heard_[0].change, 50);
  EXPECT_EQ(heard_[0].reason, DollarReason::Reward);
}

TEST_F(WalletTest, ABarePostOfChangeDollarStillGivesListenersTheStoredBalance) {
  EXPECT_EQ(Wallet::ChangeOf({}), nullptr);
  EXPECT_FLOAT_EQ(Wallet::BalanceIn({}), 100);
  // The parameter wins over the store, which still holds 100.
  EXPECT_FLOAT_EQ(Wallet::BalanceIn(DollarChange{7, 7, DollarReason::Tools}), 7);
}

}  // namespace
}  // namespace game
