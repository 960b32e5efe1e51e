package tarvel.vmtest;

/** main takes a single String. */
public class OtherParamsMain {
  public static void main(String arg) {
    Report.write("other params main ran\n");
  }
}
