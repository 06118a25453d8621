#include <QtTest>

#include "game/form1.h"
#include "game/state.h"

using namespace vipsor;

class NullHost : public GameHost {
 public:
  void Repaint(TControl&) override {}
  void Pause(int) override {}
  void Close() override {}
};

class SceneTest : public QObject {
  Q_OBJECT
 private slots:
  void builds() {
    NullHost host;
    TForm1 form(host);
    QVERIFY(form.Loptica != nullptr);
    QImage shot = form.grab().toImage();
    shot.save("/tmp/scene.png");
  }
};

QTEST_MAIN(SceneTest)
#include "scene_test.moc"
