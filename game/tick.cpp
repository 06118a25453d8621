// The game tick, every 100 ms.
#include "form1.h"
#include "scene/short_text.h"
#include "state.h"

namespace vipsor {
namespace {

constexpr int kPauseAfterLoss = 2000;

}  // namespace

void TForm1::Timer1Timer() {
  // 1. The enemy runs left and starts again from the right.
  Govno->SetLeft(Govno->Left() - 4);
  if (Govno->Left() <= 1) Govno->SetLeft(780);

  // 2. The bird calls over a stretch of the sky.
  Label5->SetVisible(50 < Ptica->Left() && Ptica->Left() < 150);

  // 3. A jump under way: take-off, time in the air, landing.
  if (Jumping) {
    if (JumpPhase == 1) {
      Loptica->SetLeft(Loptica->Left() + 16);
      Loptica->SetTop(Loptica->Top() - 10);
      JumpPhase = 2;
      JumpWait = 2;
    }
    if (JumpPhase == 2) {
      JumpWait = JumpWait - 1;
      if (JumpWait <= 0) JumpPhase = 3;
    }
    if (JumpPhase == 3) {
      Loptica->SetLeft(Loptica->Left() + 16);
      Loptica->SetTop(Loptica->Top() + 10);
      Jumping = false;
      JumpPhase = 0;
    }
  }

  // 4. The player may act again.
  MoveReady = true;

  // 5. The bird sweeps between its turning points.
  BirdX = BirdX + BirdStep;
  if (BirdX >= 300) BirdStep = -1;
  if (BirdX <= 50) BirdStep = +1;
  Ptica->SetLeft(BirdX);

  // 6. to 8. The ball's cell and the displays.
  BallCell = CellOf(Loptica->Left());
  Label1->SetCaption(Decimal(BallCell));
  Label3->SetCaption(u"LIVES: " + Decimal(Lives));

  // 9. Lives or time spent: the game ends once this tick is done.
  if (Lives <= 0 || TimeLeft <= 0) host_.Close();

  // 10. A conveyor carries the ball forward.
  if (Track[BallCell] == '2' && JumpPhase == 0) Loptica->SetLeft(Loptica->Left() + 1);

  // 11. A hole.
  if (Track[BallCell] == '0' && JumpPhase == 0) Fall();

  // 12. and 13. The enemy in the ball's cell.
  EnemyCell = CellOf(Govno->Left());
  if (JumpPhase == 0 && BallCell == EnemyCell) Hit();

  // 14. The last cell ends the game.
  if (BallCell >= 40) host_.Close();
}

void TForm1::Fall() {
  Loptica->SetTop(420);
  Loptica1->Pen().SetColor(clRed);
  Loptica1->Brush().SetColor(clRed);
  Lives = Lives - 1;
  TimeLeft = 100;
  Loptica->SetColor(kWaterColour);
  Label2->SetTop(Loptica->Top() + 30);
  Label2->SetLeft(Loptica->Left());
  Label2->SetVisible(true);
  host_.Repaint(*Loptica);
  host_.Repaint(*Label3);
  host_.Pause(kPauseAfterLoss);
  Loptica->SetColor(clMoneyGreen);
  Loptica->SetLeft(1);
  Loptica->SetTop(370);
  Loptica1->Pen().SetColor(clGreen);
  Loptica1->Brush().SetColor(clGreen);
  Label2->SetVisible(false);
}

void TForm1::Hit() {
  Loptica1->Pen().SetColor(clYellow);
  Loptica1->Brush().SetColor(clYellow);
  Lives = Lives - 1;
  TimeLeft = 100;
  Label6->SetTop(Loptica->Top() - 30);
  Label6->SetLeft(Loptica->Left());
  Label6->SetVisible(true);
  host_.Repaint(*Loptica);
  host_.Repaint(*Label3);
  host_.Pause(kPauseAfterLoss);
  Loptica->SetLeft(1);
  Loptica1->Pen().SetColor(clGreen);
  Loptica1->Brush().SetColor(clGreen);
  Label6->SetVisible(false);
  Govno->SetLeft(780);
}

}  // namespace vipsor
