-- A scenario that fails on purpose: the runner exits 1 with the message.
error("this scenario fails on purpose")
