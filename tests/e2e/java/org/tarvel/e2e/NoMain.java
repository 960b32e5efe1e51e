package org.tarvel.e2e;

/** A class without a main method, for the test of a failed main look-up. */
public final class NoMain {
    private NoMain() {
    }

    public static void start(String[] args) {
    }
}
