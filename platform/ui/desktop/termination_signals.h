#pragma once
// SIGTERM, SIGHUP and SIGINT, delivered to the event loop: the handler only
// writes a byte to a pipe, and the loop reads it and emits Received, so the
// program answers a request to end with its ordinary code.

#include <QObject>

class QSocketNotifier;

class TerminationSignals : public QObject {
  Q_OBJECT

 public:
  // Installs the handlers; one object at a time. Its destruction puts back
  // the default handling.
  explicit TerminationSignals(QObject* parent = nullptr);
  ~TerminationSignals() override;

 signals:
  void Received(int signalNumber);

 private:
  void ReadPending();

  QSocketNotifier* notifier_ = nullptr;
};
