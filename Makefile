# Shortcuts for the two commands of the README, and the benchmarks.
.PHONY: all run test bench

all:
	cmake -S . -B build -G Ninja >/dev/null && ninja -C build

run:
	./run $(FILES)

test:
	./test

bench: all
	build/bench/atrel_bench
