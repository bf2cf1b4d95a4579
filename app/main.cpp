#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Trelvo"));
    window.resize(1200, 650);
    window.show();
    return app.exec();
}
